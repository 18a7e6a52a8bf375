// Linux: files made with O_TMPFILE and named with linkat(), which glibc declares for Linux alone.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/descriptor.h"

namespace pondmark::platform::posix {

int OpenUnnamedFile(int folder) {
    // The name is given through /proc when the process may not link a descriptor itself (only
    // CAP_DAC_READ_SEARCH may); without /proc, such a file could be written but never named.
    static const bool canBeNamed = access("/proc/self/fd", X_OK) == 0;
    if (!canBeNamed) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return OpenAt(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

bool NameUnnamedFile(int handle, int folder, const char* name) {
    if (linkat(handle, "", folder, name, AT_EMPTY_PATH) == 0)
        return true;
    if (errno != ENOENT && errno != EPERM)
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    return linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
}

} // namespace pondmark::platform::posix
