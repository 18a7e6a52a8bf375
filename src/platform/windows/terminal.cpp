#include "platform/terminal.h"

#include <windows.h>

namespace pondmark::platform {
namespace {

// Only a console has a mode; a file or a pipe (a terminal emulator's among them) has none.
bool IsConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

} // namespace

bool StandardOutputIsTerminal() {
    return IsConsole(STD_OUTPUT_HANDLE);
}

bool StandardErrorIsTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

} // namespace pondmark::platform
