/*
 * Has CustomisedForceDirectoriesUTF8 make chains of folders in a temporary folder and checks both
 * of its ways to fail: false with the reason in the error code when the file system refuses, and
 * an exception when the path is empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_errors.h"
#include "runs/copy/force_directories.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

TEST(ForceDirectoriesTest, CreatesTheMissingFoldersFromTheTopDown) {
    TempFolder root;
    const std::string path = (root.Path() / "a" / "b" / "c").string();
    std::error_code error;
    EXPECT_TRUE(CustomisedForceDirectoriesUTF8(path, error)) << error.message();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Again, and with a separator at the end: it is there, nothing changes.
    EXPECT_TRUE(CustomisedForceDirectoriesUTF8(path + "/", error));
    // A folder that already exists counts as success and must leave no error behind.
    EXPECT_FALSE(error);
}

// The file sits in the middle of the path, so the failure comes before b is tried. The folder
// above it stays: nothing is rolled back.
TEST(ForceDirectoriesTest, AFileInTheWayFailsWithTheReasonAndKeepsWhatWasMade) {
    TempFolder root;
    std::filesystem::create_directory(root.Path() / "a");
    root.Write("a/file", "x");
    std::error_code error;
    EXPECT_FALSE(CustomisedForceDirectoriesUTF8((root.Path() / "a" / "file" / "b").string(), error));
    EXPECT_EQ(error, std::errc::file_exists);
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "a"));
}

TEST(ForceDirectoriesTest, AFolderThatCannotBeWrittenFailsWithTheReason) {
    TempFolder root;
    std::filesystem::create_directory(root.Path() / "locked");
    // Without write permission the folder can be entered but takes no new entries, so creating x
    // is what fails.
    std::filesystem::permissions(root.Path() / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::error_code error;
    const bool made = CustomisedForceDirectoriesUTF8((root.Path() / "locked" / "x" / "y").string(), error);
    if (made)
        GTEST_SKIP() << "this user writes folders whatever their permissions (root does)";
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "locked" / "x"));
}

// No file system call is needed to refuse this, and the caller must catch it, not test a result.
TEST(ForceDirectoriesTest, AnEmptyPathIsAnError) {
    std::error_code error;
    try {
        CustomisedForceDirectoriesUTF8("", error);
        FAIL() << "no error";
    } catch (const EInOutError& raised) {
        EXPECT_EQ(std::string(raised.what()), "Cannot create empty directory");
        EXPECT_EQ(raised.ErrorCode, 3);
    }
}

} // namespace
} // namespace pondmark::test
