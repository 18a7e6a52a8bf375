/*
 * Looks up, creates and enters folders by path, putting each path in its long form before Windows
 * sees it.
 */
#include "platform/folders.h"

#include <windows.h>

#include "platform/windows/long_path_name.h"
#include "platform/windows/system_error.h"

namespace pondmark::platform {

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(windows::LongPathOfText(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory test alone would accept a
    // missing path.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsNameTaken(const std::string& path) {
    if (GetFileAttributesW(windows::LongPathOfText(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const DWORD failure = GetLastError();
    // Other failures, such as denied access, count as taken, since something may well be there.
    return failure != ERROR_FILE_NOT_FOUND && failure != ERROR_PATH_NOT_FOUND;
}

void ChangeWorkingFolder(const std::string& path) {
    SetCurrentDirectoryW(windows::LongPathOfText(path).c_str());
}

bool CreateFolder(const std::string& path, std::error_code& error) {
    if (CreateDirectoryW(windows::LongPathOfText(path).c_str(), nullptr)) {
        error.clear();
        return true;
    }
    error = windows::LastError();
    // A folder that already exists is success, even if another process has just made it; a file of
    // that name keeps the error.
    if (error == std::errc::file_exists && IsFolder(path)) {
        error.clear();
        return true;
    }
    return false;
}

} // namespace pondmark::platform
