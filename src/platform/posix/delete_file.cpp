/*
 * Checks a name with lstat before unlinking it, so a link is judged and removed itself, not its
 * target.
 */
#include "platform/delete_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace pondmark::platform {

bool DeleteFileUnlessReadOnly(const std::string& name) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    // Mode 0444 counts as read-only; 0464 does not, since the group may write.
    const bool readOnly = !S_ISLNK(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return !readOnly && unlink(name.c_str()) == 0;
}

} // namespace pondmark::platform
