/*
 * Checks the CSV that grids are exported as, from a single field up to the file on disk.
 * GridCsvText puts a log line above the title row and data rows, and GridCsvLine gives one such
 * row by itself, with CsvField's quoting showing in both. SaveOutputAsCSV writes the whole to a
 * path, with the time it is handed ending the log line.
 */
#include <gtest/gtest.h>

#include "build_config.h"
#include "format/csv_export.h"
#include "platform/file_errors.h"
#include "reports/report_files.h"
#include "runs/files/files_grid.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

struct Field {
    std::string_view Text;
    std::string_view Written;
};

class CsvFieldTest : public testing::TestWithParam<Field> {};

TEST_P(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField(GetParam().Text), GetParam().Written);
}

// A space, a comma, a quote, a tab and the control byte 0x1f each bring quotes, and an inner quote
// is doubled. Backslashes, UTF-8 letters and an empty text stay bare.
INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest,
                         testing::Values(Field{"a.txt", "a.txt"}, Field{"C:\\data\\", "C:\\data\\"}, Field{"", ""},
                                         Field{"two words", "\"two words\""}, Field{"a,b", "\"a,b\""},
                                         Field{"say \"hi\"", "\"say \"\"hi\"\"\""}, Field{"tab\there", "\"tab\there\""},
                                         Field{"\x1f", "\"\x1f\""}, Field{"caf\xc3\xa9", "caf\xc3\xa9"},
                                         Field{"Duplicate?", "Duplicate?"}));

TEST(GridCsvTextTest, FilesGridHasTheLogLineTheHeaderAndEveryRow) {
    TStringGrid grid = NewFilesGrid();
    grid.SetRowCount(2);
    grid.SetCell(0, 1, "7");
    grid.SetCell(1, 1, "a.txt");
    grid.SetCell(2, 1, "/data/");
    grid.SetCell(3, 1, "ABCD");
    grid.SetCell(4, 1, "12 bytes (12 bytes)");
    // The log line goes out unquoted although it holds a comma and spaces. Column 5 was never set,
    // so the data row ends with a comma before its CR LF.
    EXPECT_EQ(GridCsvText(grid, "Pondmark, log line kept as it is"),
              "Pondmark, log line kept as it is\r\n"
              ",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n"
              "7,a.txt,/data/,ABCD,\"12 bytes (12 bytes)\",\r\n");
    // Line by line, as a report written during its run takes them.
    EXPECT_EQ(GridCsvLine(grid, 0), ",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n");
    EXPECT_EQ(GridCsvLine(grid, 1), "7,a.txt,/data/,ABCD,\"12 bytes (12 bytes)\",\r\n");
}

TEST(GridCsvTextTest, EmptyGridGivesTheTwoFirstLinesAndEveryLineHasAFieldPerColumn) {
    // The fixed column plus three titled ones, with C hidden yet still exported, make four fields,
    // so an empty row is three commas.
    TStringGrid grid({{"A"}, {"B"}, {"C", false}});
    EXPECT_EQ(GridCsvText(grid, "log"), "log\r\n,A,B,C\r\n");
    grid.SetRowCount(2);
    EXPECT_EQ(GridCsvText(grid, "log"), "log\r\n,A,B,C\r\n,,,\r\n");
}

TEST(SaveOutputAsCsvTest, ReplacesTheFileAndNamesItWhenItCannotBeWritten) {
    TempFolder folder;
    const auto file = folder.Write("out.csv", "a longer earlier content that must go");
    SaveOutputAsCSV(file, TStringGrid({{"A"}}), "20/12/26 09:05:07");
    EXPECT_EQ(FileBytes(file),
              "Pondmark v" PONDMARK_VERSION " - hashes data on Linux, Apple Mac and Windows. Log generated: "
              "20/12/26 09:05:07\r\n,A\r\n");
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_THROW(SaveOutputAsCSV(folder.Path() / "missing" / "x.csv", TStringGrid({{"A"}}), "log"), EFCreateError);
}

} // namespace
} // namespace pondmark::test
