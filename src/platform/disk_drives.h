#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pondmark::platform {

// What the system tells of one physical disk.
struct TDiskDrive {
    std::string DeviceID; // the path that opens it, "/dev/sda", "\\.\PHYSICALDRIVE0"
    std::uint64_t Size = 0;
    std::string Model;
    int Partitions = 0;
    std::string Manufacturer;
    std::string MediaType;     // "Fixed hard disk media" or "Removable Media"
    std::string InterfaceType; // the bus it hangs on: "SCSI", "USB", "IDE", "NVMe", ...
};

// The beginning of every device path the system gives a disk.
#if defined(_WIN32)
inline constexpr std::string_view kDevicePathPrefix = "\\\\.\\";
#else
inline constexpr std::string_view kDevicePathPrefix = "/dev/";
#endif

// Where the kernel lists its block devices.
inline constexpr std::string_view kSysBlockRoot = "/sys/block";

// Calls `found` for each disk that `sysBlockRoot` lists, in the order of their names: each entry
// with a device behind it, and each loop device that has a file behind it (a disk image). Ram
// disks and unbacked loop devices are no disks. Raises EOSError when the folder cannot be listed
// or a disk's size cannot be read; the disks reported until then stay reported.
void ListDiskDrives(const std::filesystem::path& sysBlockRoot, const std::function<void(const TDiskDrive&)>& found);

// The file behind the loop device `device`, or behind the loop device a partition `device` is
// part of (a disk image); none for any other device or file. `systemRoot` stands for /sys.
std::optional<std::filesystem::path> DiskBackingFile(const std::filesystem::path& device,
                                                     const std::filesystem::path& systemRoot = "/sys");

} // namespace pondmark::platform
