#include "platform/end_signals.h"

#include <windows.h>

namespace pondmark::platform {
namespace {

std::atomic<bool>* ended = nullptr;
std::atomic<bool> received{false};

BOOL WINAPI OnEndRequest(DWORD) {
    // The second request is left to the system, which ends the process.
    if (received.exchange(true))
        return FALSE;
    if (ended != nullptr)
        ended->store(true);
    return TRUE;
}

} // namespace

void CatchEndRequests(std::atomic<bool>& flag) {
    ended = &flag;
    SetConsoleCtrlHandler(OnEndRequest, TRUE);
}

// Windows has no signal numbers: an interrupted command ends as after SIGINT elsewhere.
int EndRequestStatus() {
    return received ? 130 : 0;
}

} // namespace pondmark::platform
