/*
 * Checks how files of equal content are marked in a grid, listed for deletion and then deleted.
 * GridOf turns short Row values into a files grid, MarkDuplicates sorts and marks that grid in
 * place and returns the files to delete, and DeleteDuplicates takes such a list to the disk. The
 * marking tests use invented names and hashes, while the deletion tests write real files into a
 * TempFolder. The last tests change what the kept path leads to, because a list that was right
 * when made is checked again before a file goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "runs/files/duplicates.h"
#include "runs/files/files_grid.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// Digested chooses the row's tag: false gives kRowFailed, which keeps the row out of the groups
// even when its Hash text equals another's.
struct Row {
    std::string Name;
    std::string Hash;
    bool Digested = true;
    std::uint64_t Inode = 0; // 0: the row names no known file
};

// Row 0 stays as NewFilesGrid made it, so the grid needs one row more than there are values, and
// rows[0] lands in row 1 with the number 1. The path must end with a slash, since "/d/" and "b"
// are joined directly to "/d/b".
TStringGrid GridOf(const std::vector<Row>& rows, const std::string& path = "/d/") {
    TStringGrid grid = NewFilesGrid();
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.SetCell(kFilesRowNumber, row, std::to_string(row));
        grid.SetCell(kFilesFileName, row, rows[i].Name);
        grid.SetCell(kFilesPath, row, path);
        grid.SetCell(kFilesHashValue, row, rows[i].Hash);
        grid.SetRowTag(row, rows[i].Digested ? kRowDigested : kRowFailed);
        // The first number is the same for every row, which leaves Inode to decide whether two
        // rows name one file.
        grid.SetRowFile(row, {1, rows[i].Inode});
    }
    return grid;
}

std::vector<std::string> Column(const TStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.push_back(grid.Cell(col, row));
    return cells;
}

std::vector<std::string> Names(const std::vector<TDuplicate>& duplicates) {
    std::vector<std::string> names;
    for (const TDuplicate& duplicate : duplicates)
        names.push_back(duplicate.Name + " kept " + duplicate.Kept);
    return names;
}

// The mark and the list name different files. c is marked as a copy of b, the row above it, but
// its Kept is a, the first of the group, because b is to be deleted too and cannot be the copy
// that stays.
TEST(MarkDuplicatesTest, EachRowOfAGroupButTheFirstNamesTheFileAboveIt) {
    TStringGrid grid = GridOf({{"x", "BB"}, {"a", "AA"}, {"b", "AA"}, {"c", "AA"}});
    const std::vector<TDuplicate> duplicates = MarkDuplicates(grid);
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"a", "b", "c", "x"}));
    EXPECT_EQ(Column(grid, kFilesDuplicate), (std::vector<std::string>{"", "Yes, of file a", "Yes, of file b", ""}));
    // Rows keep their own numbers; the marked files go and the group's first, unmarked, stays.
    EXPECT_EQ(Column(grid, kFilesRowNumber), (std::vector<std::string>{"2", "3", "4", "1"}));
    EXPECT_EQ(Names(duplicates), (std::vector<std::string>{"/d/b kept /d/a", "/d/c kept /d/a"}));
}

// A group of n separate files offers n - 1: 11 offers r, 22 offers s and t, and 33 holds u alone
// and offers none.
TEST(MarkDuplicatesTest, TwoGroupsOfTwoAndThreeOfferThreeFiles) {
    TStringGrid grid = GridOf({{"p", "11"}, {"q", "22"}, {"r", "11"}, {"s", "22"}, {"t", "22"}, {"u", "33"}});
    EXPECT_EQ(Names(MarkDuplicates(grid)),
              (std::vector<std::string>{"/d/r kept /d/p", "/d/s kept /d/q", "/d/t kept /d/q"}));
}

TEST(MarkDuplicatesTest, ZeroByteFilesAreDuplicatesOfOneAnother) {
    TStringGrid grid = GridOf({{"e1", "NOT COMPUTED, ZERO BYTE FILE"}, {"e2", "NOT COMPUTED, ZERO BYTE FILE"}});
    EXPECT_EQ(Names(MarkDuplicates(grid)), (std::vector<std::string>{"/d/e2 kept /d/e1"}));
}

// Equal texts are not enough to form a group. These rows differ from the zero-byte ones in their
// kRowFailed tag, and without that check bad2 would be offered for deletion on the strength of an
// error message.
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

// z is first in the group and is kept. Of the other three, B.txt and b.txt count as one name, so
// two entries remain, and which of the two spellings survives is left open.
TEST(MarkDuplicatesTest, ListIsSortedAndUniqueWithoutRegardToCase) {
    TStringGrid grid = GridOf({{"z", "AA"}, {"B.txt", "AA"}, {"a.txt", "AA"}, {"b.txt", "AA"}});
    const std::vector<TDuplicate> duplicates = MarkDuplicates(grid);
    ASSERT_EQ(duplicates.size(), 2u);
    EXPECT_EQ(duplicates[0].Name, "/d/a.txt");
    EXPECT_TRUE(duplicates[1].Name == "/d/B.txt" || duplicates[1].Name == "/d/b.txt") << duplicates[1].Name;
}

struct SameFileCase {
    std::vector<Row> Rows;          // in walk order; all with one digest
    std::vector<std::string> Marks; // in the sorted grid's order, which keeps the walk order
    std::vector<std::string> Duplicates;
};

class SameFileTest : public testing::TestWithParam<SameFileCase> {};

// A file reached twice (through a linked folder, or by a second name) is no copy of itself:
// deleting "the duplicate" would delete the only copy.
TEST_P(SameFileTest, RowsThatNameOneFileAreNotMarkedNorDeleted) {
    TStringGrid grid = GridOf(GetParam().Rows);
    const std::vector<TDuplicate> duplicates = MarkDuplicates(grid);
    EXPECT_EQ(Column(grid, kFilesDuplicate), GetParam().Marks);
    EXPECT_EQ(Names(duplicates), GetParam().Duplicates);
}

// In the fourth case the inodes are 7, 8, 8 and 9. b differs from a and is marked, b-via-link
// shares 8 with b and is passed over, and c is marked with b while both list entries keep a. In
// the last case both inodes are 0, and equal zeros do not make the rows one file, so y is still a
// copy of x.
INSTANTIATE_TEST_SUITE_P(
    Groups, SameFileTest,
    testing::Values(
        // The only copy and its second path: nothing to delete.
        SameFileCase{{{"only", "AA", true, 7}, {"only-via-link", "AA", true, 7}}, {"", ""}, {}},
        // The second path of the kept file is no part of the group, wherever it sorts.
        SameFileCase{{{"a", "AA", true, 7}, {"b", "AA", true, 8}, {"a-via-link", "AA", true, 7}},
                     {"", "Yes, of file a", ""},
                     {"/d/b kept /d/a"}},
        SameFileCase{{{"a", "AA", true, 7}, {"a-via-link", "AA", true, 7}, {"b", "AA", true, 8}},
                     {"", "", "Yes, of file a"},
                     {"/d/b kept /d/a"}},
        // A mark skips the second path of the file above it and names that file.
        SameFileCase{{{"a", "AA", true, 7}, {"b", "AA", true, 8}, {"b-via-link", "AA", true, 8}, {"c", "AA", true, 9}},
                     {"", "Yes, of file a", "", "Yes, of file b"},
                     {"/d/b kept /d/a", "/d/c kept /d/a"}},
        // Rows whose file is not known are told apart by their names only.
        SameFileCase{{{"x", "AA", true, 0}, {"y", "AA", true, 0}}, {"", "Yes, of file x"}, {"/d/y kept /d/x"}}));

TEST(DuplicatesToDeleteTextTest, NamesEachFileWithTheCopyKept) {
    EXPECT_EQ(DuplicatesToDeleteText({{"/d/b", "/d/a"}, {"/d/c", "/d/a"}}),
              "/d/b\n    (the copy kept: /d/a)\n/d/c\n    (the copy kept: /d/a)\n");
}

// Twelve files in walk order, five of them copies in three groups: the Hash Value given for
// each is its bytes. Yes must delete exactly what the grid marks and leave every unmarked file.
TEST(DeleteDuplicatesTest, DeletesTheMarkedFilesAndKeepsEachGroupsFirst) {
    TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"u1", "unique one"},   {"y-first", "yyyy"},  {"x-first", "xxxx"}, {"delta", "xxxx"},
        {"alpha", "yyyy"},      {"u2", "unique two"}, {"z-first", "zzzz"}, {"Beta", "xxxx"},
        {"u3", "unique three"}, {"echo", "yyyy"},     {"Charlie", "zzzz"}, {"u4", "unique four"}};
    std::vector<Row> rows;
    // The bytes written also serve as the hash text, so equal files get equal hashes without a
    // digest being computed. No inode is given, so the rows count as separate files.
    for (const auto& [name, bytes] : files) {
        folder.Write(name, bytes);
        rows.push_back({name, bytes});
    }
    const std::string path = folder.Path().string() + "/";
    TStringGrid grid = GridOf(rows, path);

    const std::vector<TDuplicate> duplicates = MarkDuplicates(grid);
    // The unique texts sort by their last word, four, one, three, two, which gives u4, u1, u3, u2.
    // Inside a group the walk order holds, so x-first stays ahead of delta and Beta.
    EXPECT_EQ(Column(grid, kFilesFileName),
              (std::vector<std::string>{"u4", "u1", "u3", "u2", "x-first", "delta", "Beta", "y-first", "alpha", "echo",
                                        "z-first", "Charlie"}));
    EXPECT_EQ(Column(grid, kFilesDuplicate),
              (std::vector<std::string>{"", "", "", "", "", "Yes, of file x-first", "Yes, of file delta", "",
                                        "Yes, of file y-first", "Yes, of file alpha", "", "Yes, of file z-first"}));
    std::vector<std::string> listed;
    for (const TDuplicate& duplicate : duplicates)
        listed.push_back(duplicate.Name.substr(path.size()) + " kept " + duplicate.Kept.substr(path.size()));
    // The list is ordered by name without regard to case, not by group; byte order would put Beta
    // and Charlie ahead of alpha.
    EXPECT_EQ(listed, (std::vector<std::string>{"alpha kept y-first", "Beta kept x-first", "Charlie kept z-first",
                                                "delta kept x-first", "echo kept y-first"}));

    EXPECT_EQ(DeleteDuplicates(duplicates, [](const std::string&) {}), 5);
    for (int row = 1; row < grid.RowCount(); ++row)
        EXPECT_EQ(std::filesystem::exists(folder.Path() / grid.Cell(kFilesFileName, row)),
                  grid.Cell(kFilesDuplicate, row).empty())
            << grid.Cell(kFilesFileName, row);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order, so they are sorted before being
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"u1", "u2", "u3", "u4", "x-first", "y-first", "z-first"}));
}

// Four files are offered and two can go. The read-only file and the missing one neither end the
// run nor add to the count.
TEST(DeleteDuplicatesTest, DeletesWhatItCanAndCountsOnlyThat) {
    TempFolder folder;
    const auto kept = folder.Write("kept", "x").string();
    const auto a = folder.Write("a", "x");
    const auto b = folder.Write("\xff-not-utf8", "x");
    const auto readOnly = folder.Write("read-only", "x");
    // On POSIX systems a file's own write permission does not govern its removal; that of its
    // folder does. The file therefore stays because DeleteDuplicates holds it back, not because
    // the system refuses.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const std::vector<TDuplicate> duplicates = {
        {a.string(), kept}, {b.string(), kept}, {readOnly.string(), kept}, {(folder.Path() / "gone").string(), kept}};
    std::vector<std::string> told;
    EXPECT_EQ(DeleteDuplicates(duplicates, [&](const std::string& name) { told.push_back(name); }), 2);
    // The callback gets every name in list order, deleted or not, so only the return value tells
    // how many files went.
    EXPECT_EQ(told,
              (std::vector<std::string>{a.string(), b.string(), readOnly.string(), (folder.Path() / "gone").string()}));
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_TRUE(std::filesystem::exists(readOnly));
    EXPECT_TRUE(std::filesystem::exists(kept));
}

// KeptCopy prepares the folder and returns the path to name as kept. It must run after doomed is
// written, because two cases link to that file.
struct KeptCopyCase {
    std::string Name;
    std::function<std::string(const TempFolder&)> KeptCopy; // made after the run marked the duplicate
};

class KeptCopyTest : public testing::TestWithParam<KeptCopyCase> {};

// What was true when the run ended may not be when the user says Yes.
TEST_P(KeptCopyTest, WithoutItsKeptCopyAFileIsNotDeleted) {
    TempFolder folder;
    const auto doomed = folder.Write("doomed", "same").string();
    const std::string kept = GetParam().KeptCopy(folder);
    EXPECT_EQ(DeleteDuplicates({{doomed, kept}}, [](const std::string&) {}), 0);
    EXPECT_TRUE(std::filesystem::exists(doomed));
}

// A kept path that can be read is not enough. Through the link or the second name, doomed would be
// compared with itself and match, and its only content would be lost. In "changed since" the kept
// file has 6 bytes against 4.
INSTANTIATE_TEST_SUITE_P(
    Copies, KeptCopyTest,
    testing::Values(KeptCopyCase{"gone", [](const TempFolder& f) { return (f.Path() / "gone").string(); }},
                    KeptCopyCase{"the same file by a link",
                                 [](const TempFolder& f) {
                                     // The target is relative and resolves from the link's own
                                     // folder, so it reaches doomed whatever the working directory
                                     // is.
                                     std::filesystem::create_symlink("doomed", f.Path() / "link");
                                     return (f.Path() / "link").string();
                                 }},
                    KeptCopyCase{"the same file by a second name",
                                 [](const TempFolder& f) {
                                     std::filesystem::create_hard_link(f.Path() / "doomed", f.Path() / "second");
                                     return (f.Path() / "second").string();
                                 }},
                    KeptCopyCase{"changed since",
                                 [](const TempFolder& f) { return f.Write("kept", "longer").string(); }},
                    KeptCopyCase{"a folder now",
                                 [](const TempFolder& f) {
                                     std::filesystem::create_directory(f.Path() / "folder");
                                     return (f.Path() / "folder").string();
                                 }}),
    [](const testing::TestParamInfo<KeptCopyCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "changed since"
        // becomes changed_since. The cast is needed because isalnum is undefined for negative
        // values other than EOF.
        std::string name;
        for (char c : info.param.Name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
} // namespace pondmark::test
