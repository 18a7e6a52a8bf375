// The copy run's logs, byte for byte: the HTML page, the error list's lines and its file.
#include <gtest/gtest.h>

#include "format/copy_logs.h"
#include "format/csv_export.h"
#include "format/product.h"
#include "reports/copy_reports.h"
#include "reports/report_files.h"
#include "runs/copy/copy_grid.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// The start of a page whose caption is "Caption" and whose date is 20/12/2026. The test that saves
// a log to disk spells its own start, because the caption there is the main window's.
const std::string kHead = "<html>\r\n"
                          "<title> Pondmark HTML Output </title>\r\n"
                          "<body>\r\n"
                          "<p><strong>Caption. Log Created: 20/12/2026</strong></p>\r\n";
// The heading cells have no end tags, unlike the cells of the rows. Pages are compared byte for
// byte, so closing them in the page would fail these tests.
const std::string kTableHead = "<br />\r\n"
                               "<table border=1>\r\n"
                               "<tr>\r\n"
                               "<td>ID\r\n"
                               "<td>Source Name\r\n"
                               "<td>Source Hash\r\n"
                               "<td>Destination Name\r\n"
                               "<td>Destination Hash\r\n"
                               "<td>Source Date Attributes\r\n";
// Six empty cells, one for each grid column. It stands first in every expected page, in the place
// of grid row 0, and again wherever a later row has nothing in it.
const std::string kEmptyRow = "<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n"
                              "</tr>\r\n";
const std::string kEnd = "</table>\r\n</body>\r\n</html>\r\n";

TEST(CopyHtmlPageTest, NoMatchGivesTheHeadingRowAndOneEmptyRow) {
    TStringGrid grid = NewCopyGrid();
    // Leaves row 0 alone. Its titles show up in the CSV text, but the page has its own fixed
    // headings and gives this row as empty cells.
    grid.SetRowCount(1);
    EXPECT_EQ(CopyHtmlPage(grid, "Caption", "20/12/2026", "/data", "20/12/26 09:05:07"),
              kHead + "<p><strong>File and Hash listing for: /data</strong></p>\r\n" +
                  "<p>System date & time was 20/12/26 09:05:07\r\n</p>\r\n" + kTableHead + kEmptyRow + kEnd);
}

TEST(CopyHtmlPageTest, TheSourceAndEveryCellAreEscaped) {
    TStringGrid grid = NewCopyGrid();
    grid.SetCell(0, 1, "0");
    // This name and the quoted one below hold the four characters expected as entities: &, <, >
    // and the double quote. The ampersand in the page's own "System date & time" is fixed text and
    // stays as it is.
    grid.SetCell(1, 1, "/a&b/<x>.txt");
    grid.SetCell(2, 1, "AB");
    grid.SetCell(3, 1, "/c/\"y\".txt");
    grid.SetCell(4, 1, "AB");
    // The two leading blanks must reach the page unchanged.
    grid.SetCell(5, 1, "  Cr: 20/12/2026");
    EXPECT_EQ(CopyHtmlPage(grid, "Caption", "20/12/2026", "/a&b", "20/12/26 09:05:07"),
              kHead + "<p><strong>File and Hash listing for: /a&amp;b</strong></p>\r\n" +
                  "<p>System date & time was 20/12/26 09:05:07\r\n</p>\r\n" + kTableHead + kEmptyRow +
                  "<tr>\r\n<td>0</td>\r\n<td>/a&amp;b/&lt;x&gt;.txt</td>\r\n<td>AB</td>\r\n"
                  "<td>/c/&quot;y&quot;.txt</td>\r\n<td>AB</td>\r\n<td>  Cr: 20/12/2026</td>\r\n</tr>\r\n" +
                  kEnd);
}

TEST(CopyCsvLogTest, HoldsTheTitlesAndEveryRowQuotedWhereNeeded) {
    TStringGrid grid = NewCopyGrid();
    // Rows 0 to 2: the titles, one match, and a row left untouched. The last comes out as ",,,,,",
    // five commas between six empty fields.
    grid.SetRowCount(3);
    grid.SetCell(0, 1, "0");
    // The blank in the name is what brings the quotes; "0" and "AB" stay bare.
    grid.SetCell(1, 1, "/s/a b.txt");
    grid.SetCell(2, 1, "AB");
    grid.SetCell(3, 1, "/d/a b.txt");
    grid.SetCell(4, 1, "AB");
    grid.SetCell(5, 1, "  Cr: 20/12/2026");
    // The first line is written as passed, without quotes, although it holds a comma and blanks.
    // The titles line starts with a comma because the title of column 0 is empty.
    EXPECT_EQ(GridCsvText(grid, "First line, as it is"),
              "First line, as it is\r\n"
              ",\"Source File and Path\",\"Source Hash\",\"Destination Path and File Name\",\"Destination Hash\","
              "\"Created, Last Modified, Last Accessed Dates\"\r\n"
              "0,\"/s/a b.txt\",AB,\"/d/a b.txt\",AB,\"  Cr: 20/12/2026\"\r\n"
              ",,,,,\r\n");
}

// The logs a run writes from the rows it set aside: row 2 had no copy verified and is empty, as
// in the window's grid. Nothing is left beside the logs but the logs.
TEST(CopyLogRowsTest, TheLogsHoldTheRowsSetAsideAsTheGridWouldHoldThem) {
    TempFolder logs;
    std::error_code error;
    const auto folder = platform::TOutputFolder::Open(logs.Path().string(), error);
    ASSERT_TRUE(folder) << error.message();
    {
        // Both arguments are the folder of the logs, so anything the rows leave behind there would
        // show in the count at the end. The block ends their life before that count.
        TCopyLogRows rows(folder, folder);
        rows.Started();
        // The row number is one more than the ID in the first cell, as row 0 belongs to the
        // titles. The ampersand tests the page, the blank tests the CSV, and the quotes test both:
        // doubled in the CSV, &quot; in the page.
        rows.Add(1, {"0", "/a&b/x y.txt", "AB", "/d/\"q\".txt", "AB", "  Cr: 20/12/2026"});
        // Going from row 1 to row 3 leaves the gap that both logs must fill with an empty row. The
        // empty last cell makes its CSV line end with a comma.
        rows.Add(3, {"2", "/a&b/z", "CD", "/d/z", "CD", ""});
        // The date format shapes the page's "Log Created" date: 2026, 12, 20 becomes 20/12/2026.
        const platform::LocaleSettings locale{".", '/', "%d/%m/%Y", ':', "%H:%M:%S"};
        SaveCopyCsvLog(logs.Path() / "log.csv", rows, "20/12/2026 10:00:00");
        SaveCopyHtmlLog(logs.Path() / "log.html", rows, platform::LocalDateTime{2026, 12, 20}, locale, "/a&b",
                        "20/12/26 09:05:07");
        // Read while the rows still exist, so each log must be complete on disk when its save call
        // returns.
        EXPECT_EQ(
            FileBytes(logs.Path() / "log.csv"),
            std::string(kMainWindowCaption) +
                ". Log generated: 20/12/2026 10:00:00\r\n"
                ",\"Source File and Path\",\"Source Hash\",\"Destination Path and File Name\",\"Destination Hash\","
                "\"Created, Last Modified, Last Accessed Dates\"\r\n"
                "0,\"/a&b/x y.txt\",AB,\"/d/\"\"q\"\".txt\",AB,\"  Cr: 20/12/2026\"\r\n"
                ",,,,,\r\n"
                "2,/a&b/z,CD,/d/z,CD,\r\n");
        // Of the two empty rows, the first is row 0 and the second is row 2.
        EXPECT_EQ(FileBytes(logs.Path() / "log.html"),
                  "<html>\r\n<title> Pondmark HTML Output </title>\r\n<body>\r\n<p><strong>" +
                      std::string(kMainWindowCaption) + ". Log Created: 20/12/2026</strong></p>\r\n" +
                      "<p><strong>File and Hash listing for: /a&amp;b</strong></p>\r\n" +
                      "<p>System date & time was 20/12/26 09:05:07\r\n</p>\r\n" + kTableHead + kEmptyRow +
                      "<tr>\r\n<td>0</td>\r\n<td>/a&amp;b/x y.txt</td>\r\n<td>AB</td>\r\n"
                      "<td>/d/&quot;q&quot;.txt</td>\r\n<td>AB</td>\r\n<td>  Cr: 20/12/2026</td>\r\n</tr>\r\n" +
                      kEmptyRow +
                      "<tr>\r\n<td>2</td>\r\n<td>/a&amp;b/z</td>\r\n<td>CD</td>\r\n<td>/d/z</td>\r\n<td>CD</td>\r\n"
                      "<td></td>\r\n</tr>\r\n" +
                      kEnd);
    }
    // Where the system can make no file without a name, the rows set aside have a hidden one
    // until they are gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(logs.Path()), {}), 2);
}

TEST(CopyErrorListTest, LinesReadAsTheLogKeepsThem) {
    EXPECT_EQ(FailedToCopyLine("/s/a.txt", "A9"), "Failed to copy: /s/a.txt A9");
    EXPECT_EQ(HashMismatchLine("/s/a.txt", "A9", "/d/a.txt", "B8"),
              "Hash mismatch. Source file /s/a.txt A9 Hash of copied file: /d/a.txt B8");
    // A copy that failed has no digest: the line ends with the blank.
    EXPECT_EQ(HashMismatchLine("/s/a.txt", "A9", "/d/a.txt", ""),
              "Hash mismatch. Source file /s/a.txt A9 Hash of copied file: /d/a.txt ");
    EXPECT_EQ(FailedToReadLine("/s/a.txt", "Permission denied"), "Failed to read: /s/a.txt Permission denied");
}

// A name that holds a line break would split its entry in two: it is written escaped.
TEST(CopyErrorListTest, ErrorLogHoldsTheLinesWithCrLfAndReplacesAnEarlierOne) {
    TempFolder destination;
    // This text has 46 bytes and the new log 35, so a save that wrote over the start without
    // cutting the file would leave a tail and fail the comparison.
    destination.Write("PondmarkErrorsLog.txt", "an earlier run's log, longer than this one's\r\n");
    TCopyErrorList lines;
    lines.push_back("first");
    lines.push_back("Failed to read: two\nlines");
    const std::string written = SaveCopyErrorLog(destination.Path().string(), lines, 0600);
    EXPECT_EQ(written, (destination.Path() / "PondmarkErrorsLog.txt").string());
    EXPECT_EQ(FileBytes(written), "first\r\nFailed to read: two\\nlines\r\n");
}

// Past the lines it holds, the list sets the rest aside in the destination, and the log gets
// them all in order; nothing is left in the folder but the log.
TEST(CopyErrorListTest, ErrorLogOfMoreLinesThanTheListHoldsHasEveryLineInOrder) {
    TempFolder destination;
    {
        TCopyErrorList lines;
        // Called before the first line is added, so the list has a place for lines from the moment
        // it holds no more itself.
        lines.SpillInto(destination.Path().string());
        std::string expected;
        for (int i = 0; i < 5000; ++i) {
            // The number in each line makes a lost, repeated or swapped one show in the
            // comparison.
            lines.push_back("Failed to read: file " + std::to_string(i));
            expected += "Failed to read: file " + std::to_string(i) + "\r\n";
        }
        // Added last, when earlier lines have been set aside, to see that escaping holds there
        // too. It counts as one line in the size: 5000 + 1.
        lines.push_back("Failed to read: a\nb");
        expected += "Failed to read: a\\nb\r\n";
        EXPECT_EQ(lines.size(), 5001u);
        const std::string written = SaveCopyErrorLog(destination.Path().string(), lines, 0600);
        EXPECT_EQ(FileBytes(written), expected);
        // Read twice, as the window shows the lines after the log is written.
        EXPECT_EQ(std::distance(lines.begin(), lines.end()), 5001);
    }
    // A default directory_iterator is the end of the range. Iteration lists names that start with
    // a dot as well, so a hidden leftover would make this 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(destination.Path()), {}), 1);
}

// Four different numbers, so two counts passed in the wrong order would show. The copied count is
// printed as given, with nothing added for its zero base.
TEST(CopySummaryTest, NamesTheFourCounts) {
    EXPECT_EQ(CopySummaryText(3, 1, 2, 0),
              "Files copied (zero based counter): 3. Copy errors : 1. Hash mismatches: 2. Zero byte files: 0");
}

} // namespace
} // namespace pondmark::test
