#include "platform/device_kind.h"

namespace pondmark::platform {

// A file's identity names its volume by serial number, which leads to no disk without asking
// every volume in turn; every device is taken not to turn, so files are read with every thread.
bool IsRotatingDisk(std::uint64_t, const std::filesystem::path&) {
    return false;
}

} // namespace pondmark::platform
