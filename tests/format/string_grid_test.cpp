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

// Texts of every shape a grid holds, each kept in rows beside others and read back as written.
struct KeptCase {
    const char* Name;
    std::string Text;
};

void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.Name;
}

class GridKeepsTextsTest : public testing::TestWithParam<KeptCase> {};

TEST_P(GridKeepsTextsTest, EveryCellReadsBackAsWritten) {
    const std::string& text = GetParam().Text;
    constexpr int kRows = 300;
    TStringGrid grid({{"A"}, {"B"}, {"C"}}, kRows + 1);
    const auto other = [](int row) { return std::to_string(row) + ".txt"; };
    for (int row = 1; row <= kRows; ++row) {
        grid.SetCell(0, row, std::to_string(row));
        grid.SetCell(1, row, text);
        grid.SetCell(2, row, other(row));
        // The same text again in the same row, and once more in every third row alone.
        grid.SetCell(3, row, row % 3 == 0 ? text : "");
        if (row % 3 == 0)
            grid.SetCell(1, row, "");
    }
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(grid.Cell(0, row), std::to_string(row));
        ASSERT_EQ(grid.Cell(1, row), row % 3 == 0 ? "" : text) << row;
        ASSERT_EQ(grid.Cell(2, row), other(row));
        ASSERT_EQ(grid.Cell(3, row), row % 3 == 0 ? text : "") << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GridKeepsTextsTest,
    testing::Values(KeptCase{"empty", ""}, KeptCase{"zero", "0"}, KeptCase{"a number", "1048576"},
                    KeptCase{"leading zeros", "007"}, KeptCase{"eighteen digits", "999999999999999999"},
                    KeptCase{"twenty digits", "18446744073709551616"}, KeptCase{"a negative number", "-42"},
                    KeptCase{"SHA-1 in capitals", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
                    KeptCase{"MD5 in small letters", "900150983cd24fb0d6963f7d28e17f72"},
                    KeptCase{"hex of mixed case", "A9993e364706816aba3e25717850c26c"},
                    KeptCase{"hex of odd length", "A9993E364706816ABA3E2"},
                    KeptCase{"digits of hex length", "0123456789012345678901234567890123456789"},
                    KeptCase{"short hex", "ABCDEF"}, KeptCase{"a folder", "/home/user/photos/2026/"},
                    KeptCase{"a size", "1536 bytes (1,5 KiB)"},
                    KeptCase{"bytes that are not UTF-8", std::string("caf\xe9\0\xff.txt", 10)},
                    KeptCase{"a text longer than a block", std::string(3 << 20, 'x')}));

TEST(StringGridTest, PathsThatStartAlikeReadBackWhole) {
    // Paths of files in a few folders, a folder alone, a folder inside another, and the same
    // start cut short: each read back as written, also after the rows were sorted.
    const std::vector<std::string> paths = {"/home/user/photos/2026/IMG_0001.jpg",
                                            "/home/user/photos/2026/IMG_0002.jpg",
                                            "/home/user/photos/2026/",
                                            "/home/user/photos/2026/beach/IMG_0003.jpg",
                                            "/home/user/photos/20",
                                            "/home/user/music/track01.flac",
                                            "/home/user/photos/2026/IMG_0002.jpg",
                                            "/home/user/photos/2026/IMG_0002.jpg.bak",
                                            "/home/user/",
                                            "/srv/backup/home/user/photos/2026/IMG_0001.jpg",
                                            "/home/user/photos/2026/IMG_0009.jpg"};
    TStringGrid grid({{"Source"}, {"Copy"}}, static_cast<int>(paths.size()) + 1);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.SetCell(1, row, paths[i]);
        grid.SetCell(2, row, "/media/copy" + paths[i]);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(grid.Cell(1, static_cast<int>(i) + 1), paths[i]);
        EXPECT_EQ(grid.Cell(2, static_cast<int>(i) + 1), "/media/copy" + paths[i]);
    }
    grid.SortRows(1, NaturalLess);
    // Letters without regard to case, "20" before "2026", the two equal paths as they came.
    const std::vector<std::size_t> order = {8, 5, 4, 2, 3, 0, 1, 6, 7, 10, 9};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(grid.Cell(1, static_cast<int>(i) + 1), paths[order[i]]);
        EXPECT_EQ(grid.Cell(2, static_cast<int>(i) + 1), "/media/copy" + paths[order[i]]);
    }
}

TEST(StringGridTest, RowsWrittenAgainInAnyOrderKeepEveryCell) {
    // Enough text that the rows given up are packed away more than once.
    constexpr int kRows = 2000;
    TStringGrid grid({{"Name"}, {"Mark"}}, kRows + 1);
    const auto name = [](int row, int round) {
        return std::string(500, static_cast<char>('a' + round)) + std::to_string(row);
    };
    for (int round = 0; round < 4; ++round) {
        // Every row again, from the last to the first and then every other one.
        for (int row = kRows; row >= 1; --row)
            if (round < 2 || row % 2 == 0) {
                grid.SetCell(1, row, name(row, round));
                grid.SetCell(2, row, std::to_string(round));
            }
    }
    for (int row = 1; row <= kRows; ++row) {
        const int round = row % 2 == 0 ? 3 : 1;
        ASSERT_EQ(grid.Cell(1, row), name(row, round)) << row;
        ASSERT_EQ(grid.Cell(2, row), std::to_string(round)) << row;
    }
    grid.SetRowCount(3);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.Cell(1, 2), name(2, 3));
    EXPECT_EQ(grid.Cell(1, 3), "");
    EXPECT_EQ(grid.Cell(2, 4), "");
}

TEST(StringGridTest, SortingMovesWholeRowsAndKeepsTheOrderOfEqualTexts) {
    TStringGrid grid({{"Hash"}, {"Name"}}, 6);
    const std::vector<std::string> hashes = {"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", "10",
                                             "A9993E364706816ABA3E25717850C26C9CD0D89D", "9",
                                             "A9993E364706816ABA3E25717850C26C9CD0D89D"};
    for (int row = 1; row <= 5; ++row) {
        grid.SetCell(1, row, hashes[static_cast<std::size_t>(row - 1)]);
        grid.SetCell(2, row, std::string("file ") += std::to_string(row));
        grid.SetRowTag(row, row * 10);
        grid.SetRowFile(row, {1, static_cast<std::uint64_t>(row)});
    }
    grid.SortRows(1, NaturalLess);
    const std::vector<std::string> names = {"file 4", "file 2", "file 3", "file 5", "file 1"};
    for (int row = 1; row <= 5; ++row) {
        const int was = names[static_cast<std::size_t>(row - 1)].back() - '0';
        EXPECT_EQ(grid.Cell(1, row), hashes[static_cast<std::size_t>(was - 1)]);
        EXPECT_EQ(grid.Cell(2, row), names[static_cast<std::size_t>(row - 1)]);
        EXPECT_EQ(grid.RowTag(row), was * 10);
        EXPECT_EQ(grid.RowFile(row).Inode, static_cast<std::uint64_t>(was));
    }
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
