#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pondmark::test {

// A block device as the kernel files it.
struct TFixtureDisk {
    std::string Name;
    // Below devices/: where the device behind it sits ("pci0000:00/.../host0/target0:0:0/0:0:0:0");
    // empty for a device with nothing behind it (loop, ram, zram).
    std::string DevicePlace;
    std::string Subsystem; // the bus of the device behind it
    std::uint64_t Sectors = 0;
    std::optional<std::string> Model;
    std::optional<std::string> Vendor;
    bool Removable = false;
    int Partitions = 0;
    // A loop device's file.
    std::optional<std::string> BackingFile;
};

// Lays out `disks` below `root` as /sys does (devices/..., bus/..., and block/NAME as links into
// devices) and returns the folder that stands for /sys/block.
std::filesystem::path MakeSysBlock(const std::filesystem::path& root, const std::vector<TFixtureDisk>& disks);

// Disks of every kind: a SATA disk, a USB stick without a model, an NVMe disk whose model holds
// " [", a virtio disk of no sectors, a loop device with a file behind it; and a loop device, a ram
// disk and a zram device with nothing behind them, which are no disks. Listed in this order:
// loop0, nvme0n1, sda, sdb, vda.
std::vector<TFixtureDisk> DisksOfEveryKind();

} // namespace pondmark::test
