#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "format/text_file.h"
#include "platform/file_errors.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

TEST(TextFileTest, ReplacesTheWholeFileWithTheBytes) {
    TempFolder folder;
    const auto file = folder.Write("out.csv", "a much longer earlier content");
    SaveTextFile(file, "a,\r\n");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "a,\r\n");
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
