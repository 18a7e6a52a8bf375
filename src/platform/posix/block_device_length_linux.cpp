// Linux: the length of a block device, as its driver tells it.
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <cstdint>

#include "platform/posix/descriptor.h"

namespace pondmark::platform::posix {

std::optional<std::int64_t> BlockDeviceLength(int handle) {
    std::uint64_t length = 0;
    if (ioctl(handle, BLKGETSIZE64, &length) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(length);
}

} // namespace pondmark::platform::posix
