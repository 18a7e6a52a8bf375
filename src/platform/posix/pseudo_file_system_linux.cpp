// Linux: the file systems of the kernel's own objects, told by statfs() magic numbers and /proc/self/mountinfo.
#include "platform/posix/pseudo_file_system.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

namespace pondmark::platform::posix {
namespace {

// File systems of the kernel's own objects, as statfs names them. Some headers lack a few of
// these names, so the numbers are written out.
bool IsPseudoFileSystemType(long type) {
    switch (static_cast<unsigned long>(type)) {
    case 0x9fa0:     // proc
    case 0x62656572: // sysfs
    case 0x27e0eb:   // cgroup
    case 0x63677270: // cgroup2
    case 0x64626720: // debugfs
    case 0x74726163: // tracefs
    case 0x73636673: // securityfs
    case 0x62656570: // configfs
    case 0x6165676c: // pstore
    case 0xcafe4a11: // bpf
    case 0x1cd1:     // devpts
    case 0x42494e4d: // binfmt_misc
    case 0xde5e81e4: // efivarfs
    case 0xf97cff8c: // selinuxfs
    case 0x43415d53: // smackfs
    case 0x65735543: // fusectl
    case 0x19800202: // mqueue
    case 0x6e736673: // nsfs
    case 0x67596969: // rpc_pipefs
        return true;
    default:
        return false;
    }
}

// devtmpfs tells statfs it is tmpfs; the mount table tells them apart.
std::string MountTypeOfDevice(dev_t device) {
    std::ifstream table("/proc/self/mountinfo");
    const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, numbers;
        fields >> id >> parent >> numbers;
        if (numbers != wanted)
            continue;
        const std::size_t separator = line.find(" - ");
        if (separator == std::string::npos)
            return {};
        std::istringstream rest(line.substr(separator + 3));
        std::string type;
        rest >> type;
        return type;
    }
    return {};
}

bool IsDeviceFileSystem(dev_t device) {
    static std::mutex guard;
    static std::map<dev_t, bool> known;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = known.find(device);
    if (found != known.end())
        return found->second;
    const bool devtmpfs = MountTypeOfDevice(device) == "devtmpfs";
    known.emplace(device, devtmpfs);
    return devtmpfs;
}

} // namespace

bool IsOnPseudoFileSystem(int handle) {
    struct statfs system {};
    if (fstatfs(handle, &system) != 0)
        return false;
    if (IsPseudoFileSystemType(system.f_type))
        return true;
    if (static_cast<unsigned long>(system.f_type) != TMPFS_MAGIC)
        return false;
    struct stat info {};
    return fstat(handle, &info) == 0 && IsDeviceFileSystem(info.st_dev);
}

} // namespace pondmark::platform::posix
