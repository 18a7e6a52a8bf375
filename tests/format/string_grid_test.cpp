#include <gtest/gtest.h>

#include "format/string_grid.h"

namespace pondmark::test {
namespace {

TEST(StringGridTest, ClipboardTextHasEveryRowEachEndedByCrLf) {
    TStringGrid grid({{"File"}, {"Hash"}}, 3);
    grid.SetCell(1, 1, "a.txt");
    grid.SetCell(2, 1, "AB");
    grid.SetCell(1, 2, "b.txt");
    grid.SetCell(2, 2, "CD");
    // The fixed column's cells are empty, so every line starts with a tab.
    EXPECT_EQ(GridClipboardText(grid), "\tFile\tHash\r\n\ta.txt\tAB\r\n\tb.txt\tCD\r\n");
}

TEST(StringGridTest, HiddenColumnsAreLeftOutButTheLastColumnStillEndsTheRow) {
    TStringGrid grid({{"A"}, {"B"}, {"C", false}}, 2);
    grid.SetCell(0, 1, "1");
    grid.SetCell(1, 1, "a");
    grid.SetCell(2, 1, "b");
    grid.SetCell(3, 1, "c");
    // A tab follows every cell but the one of the last column, which is hidden here.
    EXPECT_EQ(GridClipboardText(grid), "\tA\tB\t\r\n1\ta\tb\t\r\n");
}

TEST(StringGridTest, RowsKeepTheirCellsWhenTheGridGrowsAndNeverLoseTheTitleRow) {
    TStringGrid grid({{"A"}}, 2);
    grid.SetCell(1, 1, "kept");
    grid.SetRowCount(4);
    EXPECT_EQ(grid.Cell(1, 1), "kept");
    EXPECT_EQ(grid.Cell(1, 3), "");
    EXPECT_THROW(grid.SetRowCount(0), std::invalid_argument);
    EXPECT_THROW(grid.Cell(2, 1), std::out_of_range);
}

} // namespace
} // namespace pondmark::test
