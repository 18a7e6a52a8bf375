#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/disk_device.h"
#include "platform/disk_drives.h"

namespace pondmark {

// Where the disk window finds its disks and how it reads them; tests give their own.
struct TDiskWindowServices {
    std::function<std::unique_ptr<platform::TDiskDevice>()> NewDevice = platform::NewPhysicalDisk;
    std::filesystem::path SysBlockRoot{platform::kSysBlockRoot};
};

} // namespace pondmark
