/*
 * Builds a small copy of the sysfs block tree from a list of disk descriptions. Each disk gets a
 * folder of one-line attribute files under "devices", and "block" holds links to those folders by
 * disk name. The returned "block" path is where a reader of the tree starts.
 */
#include "support/sysfs_fixture.h"

#include <fstream>

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders too, so partition and "loop" folders need no step of their own.
void WriteAttribute(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text << '\n';
}

} // namespace

// The root should be absolute, as links built from it would otherwise resolve from their own
// folder. Names must not repeat: making a link that exists throws.
fs::path MakeSysBlock(const fs::path& root, const std::vector<TFixtureDisk>& disks) {
    const fs::path block = root / "block";
    fs::create_directories(block);
    for (const TFixtureDisk& disk : disks) {
        const fs::path device = root / "devices" / (disk.DevicePlace.empty() ? "virtual" : disk.DevicePlace);
        const fs::path entry = device / "block" / disk.Name;
        fs::create_directories(entry);
        WriteAttribute(entry / "size", std::to_string(disk.Sectors));
        WriteAttribute(entry / "removable", disk.Removable ? "1" : "0");
        for (int partition = 1; partition <= disk.Partitions; ++partition)
            WriteAttribute(entry / (disk.Name + std::to_string(partition)) / "partition", std::to_string(partition));
        // An unset optional leaves the file out, while an empty string writes a lone newline.
        if (disk.BackingFile)
            WriteAttribute(entry / "loop" / "backing_file", *disk.BackingFile);
        if (!disk.DevicePlace.empty()) {
            // Resolved from the entry, "../.." climbs past the disk's name and "block" to the
            // device folder.
            fs::create_directory_symlink("../..", entry / "device");
            fs::create_directories(root / "bus" / disk.Subsystem);
            fs::create_directory_symlink(root / "bus" / disk.Subsystem, device / "subsystem");
            if (disk.Model)
                WriteAttribute(device / "model", *disk.Model);
            if (disk.Vendor)
                WriteAttribute(device / "vendor", *disk.Vendor);
        }
        fs::create_directory_symlink(entry, block / disk.Name);
    }
    return block;
}

// The rows differ where a reader may branch: padded, empty and absent names, zero sizes, and loop
// devices with and without a backing file.
std::vector<TFixtureDisk> DisksOfEveryKind() {
    return {
        {"sda", "pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0", "scsi", 3907029168, "Samsung SSD 860  ",
         "ATA     ", false, 3, std::nullopt},
        {"sdb", "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0", "scsi", 30031872, "", "SanDisk ",
         true, 1, std::nullopt},
        {"nvme0n1", "pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0", "nvme", 1000215216, "WD [Blue] SN570",
         std::nullopt, false, 2, std::nullopt},
        {"vda", "pci0000:00/0000:00:02.0/virtio1", "virtio", 0, std::nullopt, "0x1af4", false, 0, std::nullopt},
        {"loop0", "", "", 2048, std::nullopt, std::nullopt, false, 0, "/srv/images/disk.img"},
        {"loop1", "", "", 0, std::nullopt, std::nullopt, false, 0, std::nullopt},
        {"ram0", "", "", 8192, std::nullopt, std::nullopt, false, 0, std::nullopt},
        {"zram0", "", "", 8192, std::nullopt, std::nullopt, false, 0, std::nullopt},
    };
}

} // namespace pondmark::test
