#pragma once

#include <QObject>

#include <functional>

#include "widgets/dialog_service.h"

namespace pondmark {

// The application's default handler: runs an event handler and shows the message of any error
// it raises in an error box, so that no exception crosses the event loop. A run stopped on
// request (EStopped) ends quietly.
void RunGuarded(TDialogService& dialogs, const std::function<void()>& handler);

// A slot that runs `handler` of `owner`, a window or a page, inside the application's default
// handler.
template <typename Owner>
std::function<void()> Guarded(TDialogService& dialogs, Owner* owner, void (Owner::*handler)()) {
    return [&dialogs, owner, handler] { RunGuarded(dialogs, [owner, handler] { (owner->*handler)(); }); };
}

// Connects the signals of controls to the handlers of the window or page they belong to, each run
// inside the application's default handler. The connections end with `context`: the window, or
// the page's own widget.
template <typename Owner> class THandlerConnector {
public:
    THandlerConnector(Owner& owner, QObject& context, TDialogService& dialogs)
        : owner_(owner), context_(context), dialogs_(dialogs) {}

    template <typename Control, typename Signal>
    void operator()(Control* control, Signal signal, void (Owner::*handler)()) const {
        QObject::connect(control, signal, &context_, Guarded(dialogs_, &owner_, handler));
    }

private:
    Owner& owner_;
    QObject& context_;
    TDialogService& dialogs_;
};

} // namespace pondmark
