#include "platform/end_signals.h"

#include <csignal>

namespace pondmark::platform {
namespace {

std::atomic<bool>* ended = nullptr;
volatile std::sig_atomic_t received = 0;

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

void OnEndRequest(int signal) {
    received = signal;
    if (ended != nullptr)
        ended->store(true);
}

} // namespace

void CatchEndRequests(std::atomic<bool>& flag) {
    ended = &flag;
    struct sigaction action {};
    action.sa_handler = OnEndRequest;
    sigemptyset(&action.sa_mask);
    // The handler is good for one request; the next ends the process. Calls it interrupts go on.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // One the process was started to ignore (SIGINT of a command run in the background) stays
        // ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

int EndRequestStatus() {
    return received == 0 ? 0 : 128 + received;
}

} // namespace pondmark::platform
