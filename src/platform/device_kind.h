#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace pondmark::platform {

// Where the kernel describes its devices (on Linux, sysfs).
inline constexpr std::string_view kSystemDeviceRoot = "/sys";

// Whether the device that holds a file (FileIdentity::Device) is a disk that turns, or sits on
// one: a partition of it, or a volume built over it. Such a disk is best read one file at a
// time, in order, so that its heads do not seek between files. A device that is no block device
// (a memory or network file system) or whose kind cannot be told is taken not to turn.
// `systemRoot` stands for /sys: tests give a tree of their own.
bool IsRotatingDisk(std::uint64_t device, const std::filesystem::path& systemRoot = kSystemDeviceRoot);

} // namespace pondmark::platform
