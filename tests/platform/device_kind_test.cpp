// Which devices turn, read from a tree laid out as the kernel lays out /sys.
#include <gtest/gtest.h>

#include <sys/sysmacros.h>

#include <filesystem>
#include <string>

#include "platform/device_kind.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// A disk that turns with two partitions (8:0, 8:1, 8:2), an NVMe disk that does not (259:0), a
// volume of the device mapper over the turning disk's second partition (253:0), and one over
// the NVMe disk (253:1).
class DeviceKindTest : public testing::Test {
protected:
    DeviceKindTest() {
        const fs::path devices = sys.Path() / "devices";
        const fs::path sda = devices / "pci0000:00" / "ata1" / "block" / "sda";
        const fs::path nvme = devices / "pci0000:00" / "nvme" / "block" / "nvme0n1";
        const fs::path dm0 = devices / "virtual" / "block" / "dm-0";
        const fs::path dm1 = devices / "virtual" / "block" / "dm-1";
        Disk(sda, "1");
        Disk(nvme, "0");
        Disk(dm0, "0");
        Disk(dm1, "0");
        for (const char* partition : {"sda1", "sda2"}) {
            fs::create_directories(sda / partition);
            sys.Write(fs::relative(sda / partition / "partition", sys.Path()).string(), "1\n");
        }
        fs::create_directories(dm0 / "slaves");
        fs::create_directory_symlink(sda / "sda2", dm0 / "slaves" / "sda2");
        fs::create_directories(dm1 / "slaves");
        fs::create_directory_symlink(nvme, dm1 / "slaves" / "nvme0n1");
        fs::create_directories(sys.Path() / "dev" / "block");
        for (const auto& [number, target] : {std::pair<std::string, fs::path>{"8:0", sda},
                                             {"8:1", sda / "sda1"},
                                             {"8:2", sda / "sda2"},
                                             {"259:0", nvme},
                                             {"253:0", dm0},
                                             {"253:1", dm1}})
            fs::create_directory_symlink(target, sys.Path() / "dev" / "block" / number);
    }

    void Disk(const fs::path& folder, const char* rotational) {
        fs::create_directories(folder / "queue");
        sys.Write(fs::relative(folder / "queue" / "rotational", sys.Path()).string(), std::string(rotational) + "\n");
    }

    bool Turns(unsigned major, unsigned minor) const {
        return platform::IsRotatingDisk(makedev(major, minor), sys.Path());
    }

    TempFolder sys;
};

TEST_F(DeviceKindTest, ADiskTurnsAsItsQueueSays) {
    EXPECT_TRUE(Turns(8, 0));
    EXPECT_FALSE(Turns(259, 0));
}

TEST_F(DeviceKindTest, APartitionTurnsWhenItsDiskDoes) {
    EXPECT_TRUE(Turns(8, 1));
    EXPECT_TRUE(Turns(8, 2));
}

TEST_F(DeviceKindTest, AVolumeTurnsWhenADeviceBelowItDoes) {
    EXPECT_TRUE(Turns(253, 0));
    EXPECT_FALSE(Turns(253, 1));
}

// Memory and network file systems have devices of no block device (major 0): they do not turn.
TEST_F(DeviceKindTest, ADeviceTheSystemDoesNotDescribeIsTakenNotToTurn) {
    EXPECT_FALSE(Turns(0, 45));
    EXPECT_FALSE(Turns(8, 16));
    EXPECT_FALSE(platform::IsRotatingDisk(makedev(8, 0), sys.Path() / "missing"));
}

} // namespace
} // namespace pondmark::test
