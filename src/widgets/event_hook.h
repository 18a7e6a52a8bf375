#pragma once

#include <QEvent>

#include <functional>

class QWidget;

namespace pondmark {

class TDialogService;

// Runs `handler` inside the application's default handler whenever `control` gets an event of
// `type`, before the control handles it: for the events Qt gives no signal of, as focus entering
// an edit or a click on a label. The hook goes with the control.
void OnEvent(QWidget* control, QEvent::Type type, TDialogService& dialogs, std::function<void()> handler);

} // namespace pondmark
