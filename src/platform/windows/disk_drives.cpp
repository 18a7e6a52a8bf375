#include "platform/disk_drives.h"

#include <windows.h>

#include <winioctl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/file_errors.h"
#include "platform/windows/handle_facts.h"
#include "platform/windows/system_error.h"

namespace pondmark::platform {
namespace {

// Windows numbers its disks from 0; a number may be skipped when a disk is taken away, so the
// search goes on past a missing one, this far.
constexpr int kHighestDiskNumber = 63;

std::string TrimmedBlanks(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    return text;
}

// A text the descriptor holds at `offset`; empty when there is none.
std::string TextAt(const std::vector<char>& descriptor, DWORD offset) {
    if (offset == 0 || offset >= descriptor.size())
        return {};
    const auto end = std::find(descriptor.begin() + offset, descriptor.end(), '\0');
    return TrimmedBlanks(std::string(descriptor.begin() + offset, end));
}

std::string BusName(STORAGE_BUS_TYPE bus) {
    switch (bus) {
    case BusTypeScsi:
    case BusTypeiScsi:
    case BusTypeSas:
        return "SCSI";
    case BusTypeAtapi:
    case BusTypeAta:
    case BusTypeSata:
        return "IDE";
    case BusTypeUsb:
        return "USB";
    case BusType1394:
        return "1394";
    case BusTypeNvme:
        return "NVMe";
    case BusTypeSd:
    case BusTypeMmc:
        return "MMC";
    case BusTypeVirtual:
    case BusTypeFileBackedVirtual:
        return "Virtual";
    default:
        return "Unknown";
    }
}

// Model, maker, bus and whether it can be taken out, as the disk's driver tells them.
void DescribeDevice(HANDLE disk, TDiskDrive& drive) {
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    std::vector<char> descriptor(4096);
    DWORD returned = 0;
    if (!DeviceIoControl(disk, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, descriptor.data(),
                         static_cast<DWORD>(descriptor.size()), &returned, nullptr) ||
        returned < sizeof(STORAGE_DEVICE_DESCRIPTOR))
        return;
    descriptor.resize(returned);
    const auto* device = reinterpret_cast<const STORAGE_DEVICE_DESCRIPTOR*>(descriptor.data());
    drive.Manufacturer = TextAt(descriptor, device->VendorIdOffset);
    drive.Model = TextAt(descriptor, device->ProductIdOffset);
    drive.MediaType = device->RemovableMedia ? "Removable Media" : "Fixed hard disk media";
    drive.InterfaceType = BusName(device->BusType);
}

int PartitionsOf(HANDLE disk) {
    std::vector<char> layout(sizeof(DRIVE_LAYOUT_INFORMATION_EX) + 127 * sizeof(PARTITION_INFORMATION_EX));
    DWORD returned = 0;
    if (!DeviceIoControl(disk, IOCTL_DISK_GET_DRIVE_LAYOUT_EX, nullptr, 0, layout.data(),
                         static_cast<DWORD>(layout.size()), &returned, nullptr))
        return 0;
    const auto* drive = reinterpret_cast<const DRIVE_LAYOUT_INFORMATION_EX*>(layout.data());
    int count = 0;
    for (DWORD i = 0; i < drive->PartitionCount; ++i) {
        const PARTITION_INFORMATION_EX& partition = drive->PartitionEntry[i];
        const bool used = partition.PartitionStyle == PARTITION_STYLE_MBR ? partition.Mbr.PartitionType != 0
                                                                          : partition.PartitionLength.QuadPart > 0;
        count += used ? 1 : 0;
    }
    return count;
}

// The disk's length: IOCTL_DISK_GET_LENGTH_INFO where the handle may read, the geometry's
// size, which needs no such right, otherwise.
std::optional<std::uint64_t> LengthOf(HANDLE disk) {
    GET_LENGTH_INFORMATION length{};
    DWORD returned = 0;
    if (DeviceIoControl(disk, IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &length, sizeof length, &returned, nullptr))
        return static_cast<std::uint64_t>(length.Length.QuadPart);
    DISK_GEOMETRY_EX geometry{};
    if (DeviceIoControl(disk, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX, nullptr, 0, &geometry, sizeof geometry, &returned,
                        nullptr))
        return static_cast<std::uint64_t>(geometry.DiskSize.QuadPart);
    return std::nullopt;
}

} // namespace

// The disks are \\.\PHYSICALDRIVE0 and on; `sysBlockRoot` names a listing other systems have.
void ListDiskDrives(const std::filesystem::path&, const std::function<void(const TDiskDrive&)>& found) {
    for (int number = 0; number <= kHighestDiskNumber; ++number) {
        TDiskDrive drive;
        drive.DeviceID = std::string(kDevicePathPrefix) + "PHYSICALDRIVE" + std::to_string(number);
        // Asking a disk about itself needs no right to read it.
        const windows::THandle disk(CreateFileW(std::wstring(drive.DeviceID.begin(), drive.DeviceID.end()).c_str(), 0,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                                nullptr));
        if (!disk)
            continue;
        const std::optional<std::uint64_t> length = LengthOf(disk.Get());
        if (!length) {
            const std::error_code error = windows::LastError();
            throw EOSError(error.value(), "Unable to read the size of disk " + drive.DeviceID + ": " + error.message());
        }
        drive.Size = *length;
        DescribeDevice(disk.Get(), drive);
        drive.Partitions = PartitionsOf(disk.Get());
        found(drive);
    }
}

// Windows mounts disk images as disks of their own, with no file the disk list could name.
std::optional<std::filesystem::path> DiskBackingFile(const std::filesystem::path&, const std::filesystem::path&) {
    return std::nullopt;
}

} // namespace pondmark::platform
