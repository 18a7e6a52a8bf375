#include <gtest/gtest.h>

#include "format/text_file.h"
#include "platform/file_errors.h"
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

TEST(TextFileTest, FileThatCannotBeCreatedRaisesNamingIt) {
    TempFolder folder;
    const auto file = folder.Path() / "missing folder" / "out.csv";
    try {
        SaveTextFile(file, "x");
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to create file \"" + file.string() + "\": No such file or directory");
    }
}

} // namespace
} // namespace pondmark::test
