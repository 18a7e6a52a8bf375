#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_errors.h"
#include "reports/streamed_report.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

std::size_t EntriesIn(const std::filesystem::path& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

// Pieces small and large, and many of them, so that some are held and some go out at once.
TEST(StreamedReportTest, PiecesWrittenAsTheRunGoesMakeTheFileOnlyWhenCommitted) {
    TempFolder folder;
    const auto file = folder.Write("log.csv", "earlier report\r\n");
    std::string expected;
    TStreamedReport report(file);
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "row " + std::to_string(i) + ",\r\n";
        report.Write(line);
        expected += line;
    }
    const std::string large(200000, 'x');
    report.Write(large);
    expected += large;
    report.Write("</html>\r\n");
    expected += "</html>\r\n";
    EXPECT_EQ(FileBytes(file), "earlier report\r\n");
    // Where the system can make no file without a name, the report has a hidden one until then.
    EXPECT_EQ(EntriesIn(folder.Path()), report.HasNoName() ? 1u : 2u);
    report.Commit();
    EXPECT_FALSE(report.Failed());
    EXPECT_EQ(FileBytes(file), expected);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(StreamedReportTest, AReportNeverCommittedLeavesNothing) {
    TempFolder folder;
    const auto file = folder.Write("log.html", "earlier\r\n");
    {
        TStreamedReport report(file);
        report.Write(std::string(100000, 'y'));
    }
    EXPECT_EQ(FileBytes(file), "earlier\r\n");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(StreamedReportTest, AFolderIsRefusedBeforeAByteIsWritten) {
    TempFolder folder;
    try {
        TStreamedReport report(folder.Path());
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Unable to create file \"" + folder.Path().string() + "\": Is a directory");
    }
}

} // namespace
} // namespace pondmark::test
