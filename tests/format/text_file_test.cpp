#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_errors.h"
#include "reports/text_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

TEST(TextFileTest, ReplacesTheWholeFileWithTheBytes) {
    TempFolder folder;
    const auto file = folder.Write("out.csv", "a much longer earlier content");
    SaveTextFile(file, "a,\r\n");
    EXPECT_EQ(FileBytes(file), "a,\r\n");
}

// A folder one may write into but not list, as a drop box, takes the file as any other (the test
// of a user without privileges shows it: root lists every folder).
TEST(TextFileTest, AFolderThatCannotBeReadStillTakesTheFile) {
    TempFolder folder;
    const auto box = folder.Path() / "drop box";
    std::filesystem::create_directory(box);
    std::filesystem::permissions(box, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
    SaveTextFile(box / "out.csv", "a,\r\n");
    std::filesystem::permissions(box, std::filesystem::perms::owner_all);
    EXPECT_EQ(FileBytes(box / "out.csv"), "a,\r\n");
}

TEST(TextFileTest, FileThatCannotBeCreatedRaisesNamingIt) {
    TempFolder folder;
    const auto file = folder.Path() / "missing folder" / "out.csv";
    try {
        SaveTextFile(file, "x");
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Unable to create file \"" + file.string() + "\": No such file or directory");
    }
}

} // namespace
} // namespace pondmark::test
