// The disks below /sys/block, read from a tree laid out as the kernel lays it out.
#include <gtest/gtest.h>

#include <vector>

#include "platform/disk_drives.h"
#include "platform/file_errors.h"
#include "support/sysfs_fixture.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

using platform::TDiskDrive;

// Gathers the drives in the order the callback gets them, so a test can check the order too. An
// error thrown by the listing passes through, and the drives gathered so far go with it.
std::vector<TDiskDrive> Listed(const std::filesystem::path& root) {
    std::vector<TDiskDrive> drives;
    platform::ListDiskDrives(root, [&drives](const TDiskDrive& drive) { drives.push_back(drive); });
    return drives;
}

// Compares field by field, so that a failure names the field that differs. The DeviceID is printed
// with each later field, because the loop that calls this does not say which drive it is at.
void ExpectDrive(const TDiskDrive& drive, const TDiskDrive& expected) {
    EXPECT_EQ(drive.DeviceID, expected.DeviceID);
    EXPECT_EQ(drive.Size, expected.Size) << drive.DeviceID;
    EXPECT_EQ(drive.Model, expected.Model) << drive.DeviceID;
    EXPECT_EQ(drive.Partitions, expected.Partitions) << drive.DeviceID;
    EXPECT_EQ(drive.Manufacturer, expected.Manufacturer) << drive.DeviceID;
    EXPECT_EQ(drive.MediaType, expected.MediaType) << drive.DeviceID;
    EXPECT_EQ(drive.InterfaceType, expected.InterfaceType) << drive.DeviceID;
}

TEST(DiskDrivesTest, EveryDiskIsListedInNameOrderWithItsFacts) {
    TempFolder sys;
    const auto drives = Listed(MakeSysBlock(sys.Path(), DisksOfEveryKind()));
    const TDiskDrive expected[] = {
        {"/dev/loop0", 1048576, "", 0, "", "Fixed hard disk media", "Loop"},
        {"/dev/nvme0n1", 512110190592, "WD [Blue] SN570", 2, "", "Fixed hard disk media", "NVMe"},
        {"/dev/sda", 2000398934016, "Samsung SSD 860", 3, "ATA", "Fixed hard disk media", "IDE"},
        {"/dev/sdb", 15376318464, "", 1, "SanDisk", "Removable Media", "USB"},
        {"/dev/vda", 0, "", 0, "0x1af4", "Fixed hard disk media", "VirtIO"},
    };
    // Stops the test on a wrong count: with more drives than expected, the loop below would read
    // past the end of the array.
    ASSERT_EQ(drives.size(), std::size(expected));
    for (std::size_t i = 0; i < drives.size(); ++i)
        ExpectDrive(drives[i], expected[i]);
}

TEST(DiskDrivesTest, AMissingRootIsAnErrorThatNamesIt) {
    TempFolder sys;
    const auto missing = sys.Path() / "block";
    try {
        Listed(missing);
        FAIL() << "no error";
    } catch (const EOSError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "System error, (OS Code 2): No such file or directory: \"" + missing.string() + "\"");
    }
}

TEST(DiskDrivesTest, ADiskWithoutASizeEndsTheListingAfterTheDisksBeforeIt) {
    TempFolder sys;
    const auto root = MakeSysBlock(sys.Path(), DisksOfEveryKind());
    // In name order sda comes third, so loop0 and nvme0n1 have been handed over by the time its
    // size is missed.
    std::filesystem::remove(root / "sda" / "size");
    // Filled from outside the call, so what it got before the throw can still be checked; Listed
    // would lose it.
    std::vector<std::string> found;
    EXPECT_THROW(platform::ListDiskDrives(root, [&found](const TDiskDrive& drive) { found.push_back(drive.DeviceID); }),
                 EOSError);
    EXPECT_EQ(found, (std::vector<std::string>{"/dev/loop0", "/dev/nvme0n1"}));
}

} // namespace
} // namespace pondmark::test
