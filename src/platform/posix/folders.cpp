#include "platform/folders.h"

#include <sys/stat.h>

#include "platform/posix/descriptor.h"

namespace pondmark::platform {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path, std::error_code& error) {
    if (mkdir(path.c_str(), 0777) == 0) {
        error.clear();
        return true;
    }
    error = posix::LastError();
    if (error == std::errc::file_exists && IsFolder(path)) {
        error.clear();
        return true;
    }
    return false;
}

} // namespace pondmark::platform
