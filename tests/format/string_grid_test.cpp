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

// Which of two texts NaturalLess puts first.
enum class First { A, B, Neither };

struct NaturalCase {
    std::string_view A;
    std::string_view B;
    First Expected;
};

void PrintTo(const NaturalCase& c, std::ostream* out) {
    *out << '"' << c.A << "\" against \"" << c.B << '"';
}

class NaturalLessTest : public testing::TestWithParam<NaturalCase> {};

// Both directions: a pair in order one way is out of order the other way, and equal texts are
// in order neither way.
TEST_P(NaturalLessTest, OrdersBothWaysRound) {
    const NaturalCase& c = GetParam();
    const std::string a(c.A), b(c.B);
    EXPECT_EQ(NaturalLess(a, b), c.Expected == First::A);
    EXPECT_EQ(NaturalLess(b, a), c.Expected == First::B);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NaturalLessTest,
    testing::Values(
        // Digit runs by their value, not their text.
        NaturalCase{"file9", "file10", First::A}, NaturalCase{"9 bytes", "10 bytes", First::A},
        NaturalCase{"file2b", "file10a", First::A}, NaturalCase{"a100", "a99", First::B},
        NaturalCase{"x1y20", "x1y3", First::B},
        // Leading zeros do not make a number larger; the same number with fewer zeros comes first.
        NaturalCase{"08", "7", First::B}, NaturalCase{"007", "7", First::B}, NaturalCase{"007", "07", First::B},
        NaturalCase{"0", "00", First::A}, NaturalCase{"file010", "file9", First::B},
        // Letters without regard to case: by bytes "B" would come before "a".
        NaturalCase{"B", "a", First::B}, NaturalCase{"apple", "Banana", First::A},
        NaturalCase{"a", "A", First::Neither}, NaturalCase{"FILE10", "file9", First::B},
        // A digit comes before a letter, as in the character table.
        NaturalCase{"1", "a", First::A},
        // The empty text before any other; a text before its longer versions.
        NaturalCase{"", "a", First::A}, NaturalCase{"", "0", First::A}, NaturalCase{"", "", First::Neither},
        NaturalCase{"file", "file1", First::A}, NaturalCase{"file1", "file1.txt", First::A},
        // Equal texts.
        NaturalCase{"file10", "file10", First::Neither}, NaturalCase{"0042", "0042", First::Neither}));

struct RangeCase {
    const char* Name;
    int FirstRow;
    int LastRow;
    std::vector<int> Columns;
    std::string_view Expected;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.Name;
}

class GridRangeTextTest : public testing::TestWithParam<RangeCase> {};

// Three data rows numbered in the fixed column; cell (col, row) holds "r<row>c<col>", but for
// row 1 of column 4, which is empty.
TStringGrid NumberedGrid() {
    TStringGrid grid({{"A"}, {"B"}, {"C"}, {"D"}}, 4);
    for (int row = 1; row < 4; ++row) {
        grid.SetCell(0, row, std::to_string(row));
        for (int col = 1; col < 5; ++col) {
            std::string cell = "r";
            cell += std::to_string(row);
            cell += 'c';
            cell += std::to_string(col);
            grid.SetCell(col, row, cell);
        }
    }
    grid.SetCell(4, 1, "");
    return grid;
}

TEST_P(GridRangeTextTest, GivesTheRowsInOrderWithTheColumnsAsListed) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(GridRangeText(NumberedGrid(), c.FirstRow, c.LastRow, c.Columns), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, GridRangeTextTest,
    testing::Values(
        RangeCase{"one cell", 2, 2, {3}, "r2c3\r\n"},
        RangeCase{"a block", 1, 2, {1, 2}, "r1c1\tr1c2\r\nr2c1\tr2c2\r\n"},
        RangeCase{"with the fixed column", 1, 3, {0, 1}, "1\tr1c1\r\n2\tr2c1\r\n3\tr3c1\r\n"},
        RangeCase{"columns in the order shown", 2, 3, {0, 3, 1, 2}, "2\tr2c3\tr2c1\tr2c2\r\n3\tr3c3\tr3c1\tr3c2\r\n"},
        RangeCase{"an empty cell keeps its tab", 1, 1, {4, 2}, "\tr1c2\r\n"},
        RangeCase{"an empty last cell", 1, 1, {2, 4}, "r1c2\t\r\n"}));

} // namespace
} // namespace pondmark::test
