/*
 * Turns one type of a widget's events into calls of a plain function, through an event filter
 * object that the widget owns.
 */
#include "widgets/event_hook.h"

#include <QObject>
#include <QWidget>

#include <utility>

#include "widgets/handler_guard.h"

namespace pondmark {
namespace {

// A child of its control, which it watches.
class TEventHook final : public QObject {
public:
    TEventHook(QWidget* control, QEvent::Type type, TDialogService& dialogs, std::function<void()> handler)
        : QObject(control), type_(type), dialogs_(dialogs), handler_(std::move(handler)) {
        // Qt asks the filter installed last first, so of two hooks on one control the later one
        // runs first.
        control->installEventFilter(this);
    }

protected:
    // The control still gets the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == type_)
            RunGuarded(dialogs_, handler_);
        return false;
    }

private:
    const QEvent::Type type_;
    // Held by reference, so the service must outlive the control.
    TDialogService& dialogs_;
    const std::function<void()> handler_;
};

} // namespace

void OnEvent(QWidget* control, QEvent::Type type, TDialogService& dialogs, std::function<void()> handler) {
    // No pointer is kept: the control, as QObject parent, deletes the hook.
    new TEventHook(control, type, dialogs, std::move(handler));
}

} // namespace pondmark
