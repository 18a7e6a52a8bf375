/*
 * Checks that rows put into TKeptFilesRows come back cell for cell, and that MarkDuplicateRows
 * sorts and marks them without a full grid. Kept feeds rows in through a grid with a single data
 * row, and RowsMadeAgain reads them back through ForEach, which fills a grid handed to it and
 * names the row to read. Marking changes the kept rows themselves, so the tests mark first and
 * then read the rows or the count of duplicates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runs/files/duplicates.h"
#include "runs/files/files_grid.h"
#include "runs/files/kept_files_rows.h"

namespace pondmark::test {
namespace {

// A FileS row as the cells show it: Row #, File Name, Path, Hash Value, size, Duplicate?.
using Cells = std::vector<std::string>;

struct KeptRow {
    Cells Shown;
    TFilesRowTag Tag = kRowDigested;
    std::uint64_t Inode = 0;
};

// The cells are copied inside the callback, so the result does not depend on what the grid holds
// once ForEach moves on to another row.
std::vector<Cells> RowsMadeAgain(const TKeptFilesRows& kept) {
    TStringGrid grid = NewFilesGrid();
    std::vector<Cells> rows;
    kept.ForEach(grid, [&](const TStringGrid& made, int row) {
        Cells cells;
        for (int col = 0; col < made.ColCount(); ++col)
            cells.push_back(made.Cell(col, row));
        rows.push_back(cells);
    });
    return rows;
}

// Row 1 is overwritten on each pass, so Keep has to take what it needs before it returns. Shown
// must hold a text for each column, in column order, because it is indexed by column. The empty
// rows are only a number, added after the told ones.
TKeptFilesRows Kept(const std::vector<KeptRow>& rows, int emptyRows) {
    TKeptFilesRows kept(",");
    TStringGrid grid = NewFilesGrid();
    grid.SetRowCount(2);
    for (const KeptRow& row : rows) {
        for (int col = 0; col < grid.ColCount(); ++col)
            grid.SetCell(col, 1, row.Shown[static_cast<std::size_t>(col)]);
        grid.SetRowTag(1, row.Tag);
        grid.SetRowFile(1, {7, row.Inode});
        kept.Keep(grid, 1);
    }
    kept.KeepEmptyRows(emptyRows);
    return kept;
}

const std::string kAbc = "A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::string kFailed = "Unable to open file \"/e/bad\": Permission denied";

// Digests, sizes and the other texts a row can hold come back as they were told, whatever the
// compact form keeps of them.
const std::vector<KeptRow> kRows = {
    {{"1", "a.txt", "/d/", kAbc, "3 bytes (3 bytes)", ""}, kRowDigested, 11},
    {{"2", "e", "/d/", "NOT COMPUTED, ZERO BYTE FILE", "0 bytes ( bytes)", ""}, kRowDigested, 12},
    {{"3", "bad", "/e/", kFailed, "", ""}, kRowFailed, 0},
    {{"4", "odd", "/e/", "abcdef", "12 bytes (about 12)", ""}, kRowDigested, 14},
    {{"5", "big", "/d/", "0A0B", "1048576 bytes (1,00 MiB)", ""}, kRowDigested, 15},
    {{"6", "big2", "/e/", "0A0B", "1048576 bytes (1,00 MiB)", ""}, kRowDigested, 16},
    // The same file as big, reached by a second name: no copy of itself.
    {{"7", "big-again", "/f/", "0A0B", "1048576 bytes (1,00 MiB)", ""}, kRowDigested, 15},
};

TEST(KeptFilesRowsTest, RowsComeBackAsTheyWereToldWithTheEmptyRowsAfterThem) {
    std::vector<Cells> expected;
    for (const KeptRow& row : kRows)
        expected.push_back(row.Shown);
    expected.push_back(Cells(6));
    EXPECT_EQ(RowsMadeAgain(Kept(kRows, 1)), expected);
}

// The order is that of the bytes in the hash text: the empty row, then digits, capitals and small
// letters, which puts abcdef last, after "Unable". Of the three 0A0B rows, big2 has inode 16 and
// is marked, while big-again shares 15 with big, which leaves one duplicate.
TEST(KeptFilesRowsTest, MarkingSortsByTheHashValueTextsAndMarksAsTheGridIsMarked) {
    TKeptFilesRows kept = Kept(kRows, 1);
    MarkDuplicateRows(kept);
    EXPECT_EQ(RowsMadeAgain(kept),
              (std::vector<Cells>{Cells(6),
                                  {"5", "big", "/d/", "0A0B", "1048576 bytes (1,00 MiB)", ""},
                                  {"6", "big2", "/e/", "0A0B", "1048576 bytes (1,00 MiB)", "Yes, of file big"},
                                  {"7", "big-again", "/f/", "0A0B", "1048576 bytes (1,00 MiB)", ""},
                                  {"1", "a.txt", "/d/", kAbc, "3 bytes (3 bytes)", ""},
                                  {"2", "e", "/d/", "NOT COMPUTED, ZERO BYTE FILE", "0 bytes ( bytes)", ""},
                                  {"3", "bad", "/e/", kFailed, "", ""},
                                  {"4", "odd", "/e/", "abcdef", "12 bytes (about 12)", ""}}));
    EXPECT_EQ(kept.Duplicates(), 1u);
}

// Names that differ in case alone are one name to the list of duplicates.
TEST(KeptFilesRowsTest, DuplicatesAreCountedOnceWithoutRegardToCase) {
    // z is kept and the other three rows are marked. B.txt and b.txt in /d/ fold into one name, so
    // the count is 2 and not 3.
    TKeptFilesRows kept = Kept({{{"1", "z", "/d/", "AA", "", ""}, kRowDigested, 1},
                                {{"2", "B.txt", "/d/", "AA", "", ""}, kRowDigested, 2},
                                {{"3", "a.txt", "/d/", "AA", "", ""}, kRowDigested, 3},
                                {{"4", "b.txt", "/d/", "AA", "", ""}, kRowDigested, 4}},
                               0);
    MarkDuplicateRows(kept);
    EXPECT_EQ(kept.Duplicates(), 2u);
}

} // namespace
} // namespace pondmark::test
