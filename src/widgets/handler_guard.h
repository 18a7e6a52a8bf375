#pragma once

#include <QObject>

#include <functional>

#include "widgets/dialog_service.h"

namespace pondmark {

// The application's default handler: runs an event handler and shows the message of any error
// it raises in an error box, so that no exception crosses the event loop. A run stopped on
// request (EStopped) ends quietly.
void RunGuarded(TDialogService& dialogs, const std::function<void()>& handler);

// A slot that runs `handler` of `window` inside the application's default handler.
template <typename Window>
std::function<void()> Guarded(TDialogService& dialogs, Window* window, void (Window::*handler)()) {
    return [&dialogs, window, handler] { RunGuarded(dialogs, [window, handler] { (window->*handler)(); }); };
}

// Connects the signals of a window's controls to the window's handlers, each run inside the
// application's default handler.
template <typename Window> class THandlerConnector {
public:
    THandlerConnector(Window& window, TDialogService& dialogs) : window_(window), dialogs_(dialogs) {}

    template <typename Control, typename Signal>
    void operator()(Control* control, Signal signal, void (Window::*handler)()) const {
        QObject::connect(control, signal, &window_, Guarded(dialogs_, &window_, handler));
    }

    Window& Handlers() const { return window_; }

private:
    Window& window_;
    TDialogService& dialogs_;
};

} // namespace pondmark
