/*
 * Compares the HTML report of a files grid byte for byte with pages put together from the
 * constants below. The first two tests build a page in one call, for an empty grid and for one
 * with characters that HTML reserves. The last joins the head, the rows and the end by hand, so
 * that a page written piece by piece keeps the same layout.
 */
#include <gtest/gtest.h>

#include "format/files_html_page.h"
#include "format/html_text.h"
#include "runs/files/files_grid.h"

namespace pondmark::test {
namespace {

// Stops before the folder's own paragraph, which each test adds because the folder differs.
const std::string kHead = "<html>\r\n<title>Pondmark HTML Output</title>\r\n<body>\r\n<br />\r\n"
                          "<p><strong>Caption. Log Created: 20/12/2026 09:05:07</strong></p>\r\n";
const std::string kTableHead = "<table border=1>\r\n<tr>\r\n<td>ID\r\n<td>File Name\r\n<td>File Path\r\n<td>Hash\r\n"
                               "<td>Size\r\n";
// Row 0 of the grid as the page writes it: six empty cells, one per grid column, since the titles
// already stand in kTableHead.
const std::string kEmptyRow = "<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n"
                              "</tr>\r\n";
const std::string kEnd = "</table>\r\n</body>\r\n</html>\r\n";

TEST(FilesHtmlPageTest, EmptyRunHasTheTitleRowOnly) {
    EXPECT_EQ(FilesHtmlPage(NewFilesGrid(), "Caption", "20/12/2026 09:05:07", "/data"),
              kHead + "<p><strong>File and Hash listing for: /data</strong></p>\r\n" + kTableHead + kEmptyRow + kEnd);
}

TEST(FilesHtmlPageTest, CellsAndTheFolderAreEscaped) {
    TStringGrid grid = NewFilesGrid();
    grid.SetRowCount(2);
    grid.SetCell(0, 1, "1");
    // Holds an ampersand, both angle brackets and quotes, so each must come out as its entity. The
    // ampersands of those entities must not be escaped a second time.
    grid.SetCell(1, 1, "a&b<c>\"d\".txt");
    grid.SetCell(2, 1, "/x&y/");
    grid.SetCell(3, 1, "AB");
    grid.SetCell(4, 1, "3 bytes (3 bytes)");
    EXPECT_EQ(FilesHtmlPage(grid, "Caption", "20/12/2026 09:05:07", "/x&y"),
              kHead + "<p><strong>File and Hash listing for: /x&amp;y</strong></p>\r\n" + kTableHead + kEmptyRow +
                  "<tr>\r\n<td>1</td>\r\n<td>a&amp;b&lt;c&gt;&quot;d&quot;.txt</td>\r\n<td>/x&amp;y/</td>\r\n"
                  "<td>AB</td>\r\n<td>3 bytes (3 bytes)</td>\r\n<td></td>\r\n</tr>\r\n" +
                  kEnd);
}

// A page written as its run goes: the head, the rows one by one from the empty title row, the end.
TEST(FilesHtmlPageTest, ThePiecesMakeThePage) {
    TStringGrid grid = NewFilesGrid();
    grid.SetRowCount(2);
    grid.SetCell(0, 1, "2");
    grid.SetCell(1, 1, "b");
    EXPECT_EQ(FilesHtmlPageHead("Caption", "20/12/2026 09:05:07", "/d") + HtmlTableRow(grid, 0) +
                  HtmlTableRow(grid, 1) + FilesHtmlPageEnd(),
              kHead + "<p><strong>File and Hash listing for: /d</strong></p>\r\n" + kTableHead + kEmptyRow +
                  "<tr>\r\n<td>2</td>\r\n<td>b</td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n" +
                  kEnd);
}

} // namespace
} // namespace pondmark::test
