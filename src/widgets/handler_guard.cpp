/*
 * Runs a handler and turns what it throws into an error box. EStopped is caught first, so a stop
 * never reaches ShowError.
 */
#include "widgets/handler_guard.h"

#include <exception>

#include "hash/stop_flag.h"

namespace pondmark {

void RunGuarded(TDialogService& dialogs, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EStopped&) {
    } catch (const std::exception& error) {
        dialogs.ShowError(error.what());
    } catch (...) {
        dialogs.ShowError("An unknown error occurred");
    }
}

} // namespace pondmark
