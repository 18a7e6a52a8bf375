#include "platform/process_setup.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/windows/wide_text.h"

namespace pondmark::platform {

// A handle that is missing stays missing: every read or write through it fails, and no file the
// program opens takes its place, as handles are not numbered from the lowest free one. What the
// console shows of the output is UTF-8, as the output is.
void GuardStandardDescriptors() {
    SetConsoleOutputCP(CP_UTF8);
}

// Windows sets no limit of open handles that a walk could reach.
void RaiseOpenFileLimit() {}

std::size_t OpenFilesAllowed() {
    return SIZE_MAX;
}

std::vector<std::string> CommandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(windows::Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace pondmark::platform
