/*
 * Asks isatty() about the process's standard descriptors, so redirecting a stream changes the
 * answer.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace pondmark::platform {

bool StandardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

} // namespace pondmark::platform
