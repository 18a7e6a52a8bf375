/*
 * Tests, enters and makes folders by path; creation falls back on the folder test when mkdir()
 * fails because the name exists.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/descriptor.h"

namespace pondmark::platform {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsNameTaken(const std::string& path) {
    struct stat info {};
    // lstat() counts a dangling link as taken, and so does an error such as EACCES, which leaves
    // the answer unknown.
    return lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

void ChangeWorkingFolder(const std::string& path) {
    if (chdir(path.c_str()) != 0) {
        // The working folder stays as it was.
    }
}

bool CreateFolder(const std::string& path, std::error_code& error) {
    if (mkdir(path.c_str(), 0777) == 0) {
        error.clear();
        return true;
    }
    error = posix::LastError();
    // A folder already there, or a link to one, counts as success.
    if (error == std::errc::file_exists && IsFolder(path)) {
        error.clear();
        return true;
    }
    return false;
}

} // namespace pondmark::platform
