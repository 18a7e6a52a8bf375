// Linux: renameat2() with RENAME_NOREPLACE, which glibc declares for Linux alone.
#include <fcntl.h>
#include <stdio.h>

#include "platform/posix/descriptor.h"

namespace pondmark::platform::posix {

bool RenameWithoutReplacing(int folder, const char* from, const char* to) {
    return renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0;
}

} // namespace pondmark::platform::posix
