/*
 * Keeps the current counter in a thread-local pointer; each scope restores the one before it, so
 * nested scopes must end in reverse order on their own thread.
 */
#include "hash/read_counter.h"

namespace pondmark {
namespace {

thread_local TReadCounter* counterOfThisThread = nullptr;

} // namespace

TCountReadsOnThisThread::TCountReadsOnThisThread(TReadCounter& counter) : previous_(counterOfThisThread) {
    counterOfThisThread = &counter;
}

TCountReadsOnThisThread::~TCountReadsOnThisThread() {
    counterOfThisThread = previous_;
}

TReadCounter* ReadCounterOfThisThread() {
    return counterOfThisThread;
}

} // namespace pondmark
