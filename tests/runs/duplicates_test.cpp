#include <gtest/gtest.h>

#include <filesystem>

#include "runs/duplicates.h"
#include "runs/files_grid.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

struct Row {
    std::string Name;
    std::string Hash;
    bool Digested = true;
};

TStringGrid GridOf(const std::vector<Row>& rows, const std::string& path = "/d/") {
    TStringGrid grid = NewFilesGrid();
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.SetCell(kFilesRowNumber, row, std::to_string(row));
        grid.SetCell(kFilesFileName, row, rows[i].Name);
        grid.SetCell(kFilesPath, row, path);
        grid.SetCell(kFilesHashValue, row, rows[i].Hash);
        grid.SetRowTag(row, rows[i].Digested ? kRowDigested : kRowWithoutDigest);
    }
    return grid;
}

std::vector<std::string> Column(const TStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.push_back(grid.Cell(col, row));
    return cells;
}

TEST(MarkDuplicatesTest, EachRowOfAGroupButTheFirstNamesTheFileAboveIt) {
    TStringGrid grid = GridOf({{"x", "BB"}, {"a", "AA"}, {"b", "AA"}, {"c", "AA"}});
    const std::vector<std::string> names = MarkDuplicates(grid);
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"a", "b", "c", "x"}));
    EXPECT_EQ(Column(grid, kFilesDuplicate),
              (std::vector<std::string>{"", "Yes, of file a", "Yes, of file b", ""}));
    // Rows keep their own numbers; the last file of the group is the one kept.
    EXPECT_EQ(Column(grid, kFilesRowNumber), (std::vector<std::string>{"2", "3", "4", "1"}));
    EXPECT_EQ(names, (std::vector<std::string>{"/d/a", "/d/b"}));
}

TEST(MarkDuplicatesTest, TwoGroupsOfTwoAndThreeOfferThreeFiles) {
    TStringGrid grid = GridOf({{"p", "11"}, {"q", "22"}, {"r", "11"}, {"s", "22"}, {"t", "22"}, {"u", "33"}});
    EXPECT_EQ(MarkDuplicates(grid).size(), 3u);
}

TEST(MarkDuplicatesTest, ZeroByteFilesAreDuplicatesOfOneAnother) {
    TStringGrid grid = GridOf({{"e1", "NOT COMPUTED, ZERO BYTE FILE"}, {"e2", "NOT COMPUTED, ZERO BYTE FILE"}});
    EXPECT_EQ(MarkDuplicates(grid), (std::vector<std::string>{"/d/e1"}));
}

TEST(MarkDuplicatesTest, RowsWithoutADigestTakeNoPart) {
    // Empty rows of files not hashed, and rows that hold why a file could not be read.
    TStringGrid grid = GridOf({{"", "", false},
                               {"", "", false},
                               {"bad1", "Unable to open file", false},
                               {"bad2", "Unable to open file", false},
                               {"ok", "AA"}});
    EXPECT_TRUE(MarkDuplicates(grid).empty());
    for (const std::string& mark : Column(grid, kFilesDuplicate))
        EXPECT_EQ(mark, "");
}

TEST(MarkDuplicatesTest, WithoutEqualDigestsRowsAreStillSortedByDigest) {
    TStringGrid grid = GridOf({{"a", "CC"}, {"b", "AA"}, {"c", "BB"}});
    EXPECT_TRUE(MarkDuplicates(grid).empty());
    EXPECT_EQ(Column(grid, kFilesHashValue), (std::vector<std::string>{"AA", "BB", "CC"}));
}

TEST(MarkDuplicatesTest, ListIsSortedAndUniqueWithoutRegardToCase) {
    TStringGrid grid = GridOf({{"B.txt", "AA"}, {"a.txt", "AA"}, {"b.txt", "AA"}, {"z", "AA"}});
    const std::vector<std::string> names = MarkDuplicates(grid);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "/d/a.txt");
    EXPECT_TRUE(names[1] == "/d/B.txt" || names[1] == "/d/b.txt") << names[1];
}

TEST(DeleteDuplicatesTest, DeletesWhatItCanAndCountsOnlyThat) {
    TempFolder folder;
    const auto a = folder.Write("a", "x");
    const auto b = folder.Write("\xff-not-utf8", "x");
    const auto readOnly = folder.Write("read-only", "x");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const std::vector<std::string> names = {a.string(), b.string(), readOnly.string(),
                                            (folder.Path() / "gone").string()};
    std::vector<std::string> told;
    EXPECT_EQ(DeleteDuplicates(names, [&](const std::string& name) { told.push_back(name); }), 2);
    EXPECT_EQ(told, names);
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_TRUE(std::filesystem::exists(readOnly));
}

} // namespace
} // namespace pondmark::test
