/*
 * Makes one pass over the calling thread's pending events, without waiting for more.
 */
#include "widgets/event_loop.h"

#include <QCoreApplication>

namespace pondmark {

void LetEventLoopRun() {
    QCoreApplication::processEvents();
}

} // namespace pondmark
