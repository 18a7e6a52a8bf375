#pragma once

// The long path each open folder was opened by, so that the names in it are opened through it
// without asking the system for the folder's path every time (which wine, for one, cannot give
// beyond 260 characters).
#include <windows.h>

#include <string>

namespace pondmark::platform::windows {

void RememberFolderPath(HANDLE folder, std::wstring longPath);
void ForgetFolderPath(HANDLE folder);
// Ends in a backslash.
std::wstring FolderPathOf(HANDLE folder);

} // namespace pondmark::platform::windows
