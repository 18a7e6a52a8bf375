// Linux: the disks sysfs lists below /sys/block.
#include "platform/disk_drives.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/file_errors.h"

namespace pondmark::platform {
namespace {

namespace fs = std::filesystem;

// The size attribute counts sectors of 512 bytes, whatever the disk's own sector size.
constexpr std::uint64_t kSysfsSectorBytes = 512;

// The end is cut first: base() gives the position just after the last character that is not blank.
// Text of blanks alone becomes empty.
std::string TrimmedBlanks(std::string text) {
    // Taking an unsigned char keeps isspace() defined for bytes above 127, which a plain char may
    // hold as negative values.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    return text;
}

// An attribute's text without the blanks the kernel pads it with; none when it is not there.
std::optional<std::string> Attribute(const fs::path& file) {
    std::ifstream in(file);
    // An attribute that exists but is empty gives an empty string, which callers can tell from a
    // missing one.
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return TrimmedBlanks(text.str());
}

// Throws when the attribute is missing or is not a plain number, so an unknown size is never
// reported as 0. A text of "2048" gives 1048576 bytes.
std::uint64_t SizeOf(const fs::path& disk) {
    const std::optional<std::string> sectors = Attribute(disk / "size");
    std::uint64_t count = 0;
    if (sectors) {
        const auto [end, error] = std::from_chars(sectors->data(), sectors->data() + sectors->size(), count);
        // The number has to reach the end of the text; otherwise "12x" would pass as 12.
        if (error == std::errc() && end == sectors->data() + sectors->size())
            return count * kSysfsSectorBytes;
    }
    throw EOSError(0, "Unable to read the size of disk " + disk.filename().string() + " from \"" +
                          (disk / "size").string() + "\"");
}

bool IsDisk(const fs::path& entry) {
    std::error_code missing;
    // The status is that of the "device" link itself, so it counts even if its target cannot be
    // reached. Loop devices have no such link and count only while a file backs them.
    return fs::exists(fs::symlink_status(entry / "device", missing)) ||
           (entry.filename().string().starts_with("loop") && fs::exists(entry / "loop" / "backing_file", missing));
}

// Partitions are the entries below the disk that say which partition they are.
int PartitionsOf(const fs::path& disk) {
    int count = 0;
    std::error_code unreadable;
    // In the folder of sda, sda1 counts if it has a "partition" attribute, while "queue" fails on
    // its name. A folder that cannot be read gives 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(disk, unreadable))
        if (entry.path().filename().string().starts_with(disk.filename().string()) &&
            fs::exists(entry.path() / "partition", unreadable))
            ++count;
    return count;
}

constexpr std::pair<std::string_view, std::string_view> kBusNames[] = {
    {"scsi", "SCSI"}, {"virtio", "VirtIO"}, {"mmc", "MMC"}, {"xen", "Xen"}};

// The bus, told by the path the kernel files the disk under (a USB stick also speaks SCSI, so
// USB comes first), then by the subsystem of the device behind it.
std::string InterfaceOf(const fs::path& disk) {
    std::error_code unresolved;
    // Only the part below the root of sysfs says anything of the disk.
    const fs::path place =
        fs::canonical(disk, unresolved).lexically_relative(fs::canonical(disk.parent_path().parent_path(), unresolved));
    const auto onPath = [&place](std::string_view start) {
        // Each path component is compared by its start, so "usb" matches "usb1" and "ata" matches
        // "ata3".
        return std::any_of(place.begin(), place.end(),
                           [start](const fs::path& part) { return part.string().starts_with(start); });
    };
    if (onPath("usb"))
        return "USB";
    if (onPath("ata"))
        return "IDE";
    if (onPath("nvme"))
        return "NVMe";
    if (disk.filename().string().starts_with("loop"))
        return "Loop";
    const std::string subsystem = fs::canonical(disk / "device" / "subsystem", unresolved).filename().string();
    for (const auto& [bus, name] : kBusNames)
        if (subsystem == bus)
            return std::string(name);
    // A subsystem that is not in the table is reported under its own name; one that cannot be
    // resolved gives an empty string.
    return subsystem;
}

TDiskDrive DriveOf(const fs::path& disk) {
    TDiskDrive drive;
    drive.DeviceID = std::string(kDevicePathPrefix) + disk.filename().string();
    // This is the one field whose absence throws; a missing model or vendor is left empty.
    drive.Size = SizeOf(disk);
    drive.Model = Attribute(disk / "device" / "model").value_or("");
    drive.Partitions = PartitionsOf(disk);
    drive.Manufacturer = Attribute(disk / "device" / "vendor").value_or("");
    drive.MediaType = Attribute(disk / "removable") == "1" ? "Removable Media" : "Fixed hard disk media";
    drive.InterfaceType = InterfaceOf(disk);
    return drive;
}

} // namespace

std::optional<fs::path> DiskBackingFile(const fs::path& device, const fs::path& systemRoot) {
    struct stat info {};
    if (stat(device.c_str(), &info) != 0 || !S_ISBLK(info.st_mode))
        return std::nullopt;
    // st_rdev is the number of the device the node stands for, whereas st_dev would be that of the
    // file system holding the node. Device 7, 0 is looked up as "7:0".
    const std::string number = std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev));
    std::error_code unresolved;
    const fs::path block = fs::canonical(systemRoot / "dev" / "block" / number, unresolved);
    if (unresolved)
        return std::nullopt;
    // A partition's folder lies inside its disk's, and the backing file is recorded at the disk:
    // for loop0p1 the second try finds it in loop0.
    for (const fs::path& disk : {block, block.parent_path()})
        if (const std::optional<std::string> backing = Attribute(disk / "loop" / "backing_file"))
            return fs::path(*backing);
    return std::nullopt;
}

void ListDiskDrives(const fs::path& sysBlockRoot, const std::function<void(const TDiskDrive&)>& found) {
    std::error_code error;
    std::vector<fs::path> entries;
    // increment() reports a failure through the error code, where ++ would throw its own
    // exception. A listing that breaks off halfway is thrown below before any disk is reported.
    for (fs::directory_iterator entry(sysBlockRoot, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    if (error)
        throw OpenErrorOf(sysBlockRoot, error);
    // Directory order is arbitrary, so sorting makes the order repeatable. It goes by text: loop10
    // comes before loop2.
    std::sort(entries.begin(), entries.end());
    // An exception from DriveOf ends the listing, after the disks before it were already passed to
    // the callback.
    for (const fs::path& entry : entries)
        if (IsDisk(entry))
            found(DriveOf(entry));
}

} // namespace pondmark::platform
