// The system's disk access on what stands in for a disk: a file, and what is no disk.
#include <gtest/gtest.h>

#include <array>

#include "platform/disk_device.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

const platform::TWhileOpening kWaitOnAnything = [] { return true; };

TEST(DiskDeviceTest, AFileStandsInForADiskAndIsReadFromItsStartAgain) {
    TempFolder folder;
    // More than one 65536-byte block, so the second read is a short one of 4464 bytes.
    const std::string bytes = PatternBytes(70000);
    const auto disk = platform::NewPhysicalDisk();
    platform::TDiskOpenError error;
    ASSERT_TRUE(disk->Open(folder.Write("disk.img", bytes), error, kWaitOnAnything)) << error.Code.message();
    EXPECT_EQ(disk->LengthInBytes(), std::optional<std::int64_t>(70000));
    std::array<std::uint8_t, 65536> block{};
    EXPECT_EQ(disk->ReadBlock(block), 65536);
    EXPECT_EQ(disk->ReadBlock(block), 70000 - 65536);
    // Only the first 4464 bytes of the block are new after the short read, so the comparison stays
    // at its start.
    EXPECT_EQ(std::string(block.begin(), block.begin() + 4), bytes.substr(65536, 4));
    // The end is 0 and can be read again; -1 is kept for failure, as after Close below.
    EXPECT_EQ(disk->ReadBlock(block), 0);
    disk->SeekToStart();
    EXPECT_EQ(disk->ReadBlock(std::span(block).first(3)), 3);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 3), bytes.substr(0, 3));
    disk->Close();
    // A second Close must do no harm.
    disk->Close();
    EXPECT_EQ(disk->ReadBlock(block), -1);
}

// Both open without error, so a caller learns that there is no length from the empty optional and
// not from Open.
TEST(DiskDeviceTest, WhatIsNeitherADiskNorAFileHasNoLength) {
    TempFolder folder;
    for (const std::filesystem::path& what : {std::filesystem::path("/dev/null"), folder.Path()}) {
        const auto disk = platform::NewPhysicalDisk();
        platform::TDiskOpenError error;
        ASSERT_TRUE(disk->Open(what, error, kWaitOnAnything)) << what << ": " << error.Code.message();
        EXPECT_EQ(disk->LengthInBytes(), std::nullopt) << what;
    }
}

TEST(DiskDeviceTest, AMissingDeviceIsNotOpened) {
    TempFolder folder;
    const auto disk = platform::NewPhysicalDisk();
    platform::TDiskOpenError error;
    EXPECT_FALSE(disk->Open(folder.Path() / "sdz", error, kWaitOnAnything));
    // Comparing with std::errc goes by the portable condition, not by the system's own error
    // number.
    EXPECT_EQ(error.Code, std::errc::no_such_file_or_directory);
}

// Root reads every file; the test runs again as an unprivileged user (see tests/CMakeLists.txt).
TEST(DiskDeviceTest, ADiskThatCannotBeReadIsNotOpened) {
    TempFolder folder;
    const auto image = folder.Write("disk.img", "abc");
    // The owner loses read permission too, so Open fails for an ordinary user even on a file of
    // their own.
    std::filesystem::permissions(image, std::filesystem::perms::none);
    const auto disk = platform::NewPhysicalDisk();
    platform::TDiskOpenError error;
    // A successful open proves nothing here, since root is not held back by permissions, so the
    // test is skipped instead of failing.
    if (disk->Open(image, error, kWaitOnAnything))
        GTEST_SKIP() << "this user reads files whatever their permissions (root does)";
    EXPECT_EQ(error.Code, std::errc::permission_denied);
}

} // namespace
} // namespace pondmark::test
