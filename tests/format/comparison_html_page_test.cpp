/*
 * Compares the full text of the comparison page, and of each side's CSV, with literals, so a
 * changed tag, blank or line end fails. The grids come from NewComparisonGrid, whose side decides
 * the path column's title in the CSV, and are then filled cell by cell.
 */
#include <gtest/gtest.h>

#include "build_config.h"
#include "format/comparison_html_page.h"
#include "format/csv_export.h"
#include "runs/compare/directory_comparison.h"

namespace pondmark::test {
namespace {

// The version macro must expand to a string literal, since it is joined to its neighbours at
// compile time.
const std::string kLogLine = "<p><strong>Pondmark v" PONDMARK_VERSION
                             " - hashes data on Linux, Apple Mac and Windows. Log Created: 20/12/2026 09:05:07"
                             "</strong></p>\r\n";

TEST(ComparisonHtmlPageTest, HoldsBothTablesLineByLine) {
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    // Row 0 is not a file: the page prints it as empty cells and leaves it out of the total, so
    // two rows give "Total Files : 1". The untouched grid B gives 0.
    gridA.SetRowCount(2);
    gridA.SetCell(0, 1, "1");
    gridA.SetCell(1, 1, "/d/a&b <c>.txt");
    gridA.SetCell(2, 1, "AA");
    // The values are the log's time, folder A, folder B and the result. Both folders and the cells
    // are escaped.
    const std::string page =
        ComparisonHtmlPage(gridA, gridB, {"20/12/2026 09:05:07", "/data/R&D", "/copy \"B\"", "MATCH!"});
    // Table A's header row stays open, Table B's is closed; "File Path & Name" keeps its "&".
    EXPECT_EQ(page, "<html>\r\n<title>Pondmark HTML Output</title>\r\n<body>\r\n<br />\r\n" + kLogLine +
                        "<p><strong>File and Hash Comparisons of /data/R&amp;D and /copy &quot;B&quot;</strong></p>\r\n"
                        "<p>Table A</p>\r\n<table border=1>\r\n<tr>\r\n<td>ID\r\n<td>File Path & Name\r\n<td>Hash\r\n"
                        "<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n"
                        "<tr>\r\n<td>1</td>\r\n<td>/d/a&amp;b &lt;c&gt;.txt</td>\r\n<td>AA</td>\r\n</tr>\r\n"
                        "</table>\r\n<p>Total Files : 1</p>\r\n"
                        "<p>Table B</p>\r\n<table border=1>\r\n<tr>\r\n<td>ID\r\n<td>File Path & Name\r\n<td>Hash\r\n"
                        "</tr>\r\n<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n"
                        "</table>\r\n<p>Total Files : 0</p>\r\n<p>Result? : MATCH!</p>\r\n</body>\r\n</html>\r\n");
}

// The first column's title is empty, so the line begins with a comma. The other titles hold blanks
// and are therefore quoted.
TEST(ComparisonCsvTest, EachGridNamesItsFolderInItsHeader) {
    EXPECT_EQ(GridCsvText(NewComparisonGrid(TComparedSide::A), "log"),
              "log\r\n,\"File Path and Name (Dir A)\",\"Hash Value\"\r\n");
    EXPECT_EQ(GridCsvText(NewComparisonGrid(TComparedSide::B), "log"),
              "log\r\n,\"File Path and Name (Dir B)\",\"Hash Value\"\r\n");
}

} // namespace
} // namespace pondmark::test
