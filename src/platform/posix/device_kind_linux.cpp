// Linux: whether a disk turns, read from sysfs.
#include "platform/device_kind.h"

#include <sys/sysmacros.h>

#include <fstream>
#include <string>
#include <system_error>

namespace pondmark::platform {
namespace {

namespace fs = std::filesystem;

// Partitions within volumes within volumes: deeper than this is a loop in a broken tree.
constexpr int kDeepestStack = 8;

bool SaysOne(const fs::path& file) {
    std::ifstream in(file);
    char value = 0;
    return static_cast<bool>(in >> value) && value == '1';
}

// `block` is a device's folder below devices/: it turns when its queue says so, when it is a
// partition of a disk that turns (a partition has no queue of its own), or when it is a volume
// (device mapper, software RAID) over a device that turns.
bool Turns(const fs::path& block, int depth) {
    if (depth > kDeepestStack)
        return false;
    if (SaysOne(block / "queue" / "rotational"))
        return true;
    std::error_code error;
    if (fs::exists(block / "partition", error) && Turns(block.parent_path(), depth + 1))
        return true;
    for (const fs::directory_entry& below : fs::directory_iterator(block / "slaves", error)) {
        const fs::path device = fs::canonical(below.path(), error);
        if (!error && Turns(device, depth + 1))
            return true;
    }
    return false;
}

} // namespace

bool IsRotatingDisk(std::uint64_t device, const fs::path& systemRoot) {
    const std::string number = std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::error_code error;
    const fs::path block = fs::canonical(systemRoot / "dev" / "block" / number, error);
    return !error && Turns(block, 0);
}

} // namespace pondmark::platform
