// Two folder trees compared by their numbers of files and how many files carry each digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>

#include "hash/file_digest.h"
#include "platform/path_separator.h"
#include "runs/compare/directory_comparison.h"
#include "runs/compare/file_comparison.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// sha1sum's digests of "one\n", "two\n" and "changed\n".
constexpr std::string_view kOne = "c7059bb19433cc3cabaa6236c83d56668a843dd2";
constexpr std::string_view kTwo = "7bbef45b3bc70855010e02460717643125c3beca";
constexpr std::string_view kChanged = "2f6933b5ee0f5fdd823d9717d8729f3c2523811b";

class RecordingComparisonView : public TDirectoryComparisonView {
public:
    std::vector<std::string> Statuses;

    void Status(const std::string& text) override { Statuses.push_back(text); }
    void FolderListed(TComparedSide) override {}
    // The expected digests in these tests are SHA-1 values, so the view must ask for SHA-1;
    // another algorithm here would fail the report and grid checks.
    HashAlgorithm Algorithm() override { return HashAlgorithm::SHA1; }
    void Waiting(const std::string&) override {}
    void FileHashed(TComparedSide, int) override {}
    // "A 2: not a regular file (FIFO)" for row 2 of A's grid.
    std::vector<std::string> Skipped;
    // The row is the grid's own row number. Row 0 holds the titles, so the first file listed is
    // row 1, and a pipe in the second place of B is recorded as "B 2: not a regular file (FIFO)".
    void FileSkipped(TComparedSide side, int row, platform::TFileKind kind) override {
        Skipped.push_back(std::string(side == TComparedSide::A ? "A " : "B ") + std::to_string(row) + ": " +
                          NotRegularFileText(kind));
    }
    // Holds the file count of each FolderHashed call in order of arrival. The side is not kept, so
    // two folders with one digested file apiece give {1, 1}.
    std::vector<int> FilesHashed;
    void FolderHashed(TComparedSide, int files) override { FilesHashed.push_back(files); }
};

// Reads one column from row 1 down, leaving out the title row. A grid without files therefore
// gives an empty list, not a list with the title in it.
std::vector<std::string> Column(const TStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.push_back(grid.Cell(col, row));
    return cells;
}

// The endings of the report's lines.
constexpr std::string_view kMismatch = " is a hash mismatch";
// Says the same of a digest as kMismatch does, that the other folder lacks it altogether, but in
// the cases below it appears where the file counts differ: x against x and new gives this ending,
// while one changed file among equal counts gives kMismatch.
constexpr std::string_view kNotInBoth = " is NOT in both directories";
// For a digest both folders hold, but this one more often. It does not depend on the file counts:
// it is expected for 2 files against 3 (X Y against X Y Y) and for 3 against 3 (X X Y against X Y
// Y).
constexpr std::string_view kSurplus = " is a surplus copy: the other directory holds fewer files with this hash";

// A report line: FOLDER_A / FOLDER_B stand for the folders, "/" for the separator.
std::string Line(std::string_view file, std::string_view digest, std::string_view ending) {
    // The digest goes in as given. The report lines are expected with the lower-case constants
    // above, although the grid shows the same digests in upper case, so the two must not be
    // swapped in an expectation.
    return std::string(file) + " " + std::string(digest) + std::string(ending);
}

// One comparison: the two trees to build and all that the run must answer. The maps are keyed by
// name for building the trees; their byte order is not the order of the grid, which sorts without
// regard to case.
struct TreePair {
    const char* Name;
    std::map<std::string, std::string> A; // file (relative) to content
    std::map<std::string, std::string> B;
    // Also decides the expected value of the outcome's Matches: the test takes it as true exactly
    // when this text is "MATCH!".
    std::string Verdict;
    // The difference is compared as text, so one file against three expects "2", and equal counts
    // expect "0" even when the digests differ.
    std::string FileCountDifference;
    std::vector<std::string> Report; // also the message, one line each
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in a
// failure instead of the bytes of the struct. It has to stay in the namespace of TreePair for
// that.
void PrintTo(const TreePair& pair, std::ostream* out) {
    *out << pair.Name;
}

// GoogleTest builds a new fixture for each parameter, so each pair of trees starts with its own
// two folders, grids that hold no files yet and a view with nothing recorded.
class DirectoryComparisonTest : public testing::TestWithParam<TreePair> {
protected:
    static void Fill(const TempFolder& folder, const std::map<std::string, std::string>& files) {
        for (const auto& [name, content] : files) {
            // Makes the folders a name needs before the file is written: "s/y" needs s. For a
            // plain name such as "x" the parent is the temporary folder itself, which exists, and
            // the call changes nothing.
            std::filesystem::create_directories((folder.Path() / name).parent_path());
            folder.Write(name, content);
        }
    }

    // The folders put in, and the names below them written with the system's separator.
    std::string Expanded(std::string line) const {
        // The separators are replaced before the folders go in, so this touches just the slashes
        // written in the expected line and leaves the folders' own paths as the system gave them.
        std::replace(line.begin(), line.end(), '/', platform::kPathSeparator);
        for (const auto& [marker, folder] :
             {std::pair<std::string, std::string>{"FOLDER_A", a.Path().string()}, {"FOLDER_B", b.Path().string()}})
            for (std::size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at))
                line.replace(at, marker.size(), folder);
        return line;
    }

    TempFolder a, b;
    // Each side needs a grid of its own kind, because the title of the name column tells which
    // directory it shows.
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
};

// Builds both trees, runs the comparison with its default digest work and checks verdict,
// difference, report, message and grid sizes. The expected report lines are expanded first, since
// the folders' paths are known only once the fixture exists.
TEST_P(DirectoryComparisonTest, ComparesTheNumbersOfFilesAndTheirDigests) {
    Fill(a, GetParam().A);
    Fill(b, GetParam().B);
    const TDirectoryComparisonOutcome outcome =
        RunDirectoryComparison(a.Path().string(), b.Path().string(), {}, gridA, gridB, view);
    EXPECT_EQ(outcome.Verdict, GetParam().Verdict);
    EXPECT_EQ(outcome.Matches, GetParam().Verdict == "MATCH!");
    EXPECT_EQ(outcome.FileCountDifference, GetParam().FileCountDifference);
    std::vector<std::string> report;
    std::string message;
    for (const std::string& line : GetParam().Report) {
        report.push_back(Expanded(line));
        // The message is expected to be the report's lines joined by "\n", with none after the
        // last. With an empty report it stays empty, so a matching pair expects no message at all.
        message += (message.empty() ? "" : "\n") + report.back();
    }
    EXPECT_EQ(outcome.Report, report);
    EXPECT_EQ(outcome.Message, message);
    // One row is taken off for the titles. Files get their rows whether they match or not: X once
    // against X three times leaves 1 row in A's grid and 3 in B's.
    EXPECT_EQ(gridA.RowCount() - 1, static_cast<int>(GetParam().A.size()));
    EXPECT_EQ(gridB.RowCount() - 1, static_cast<int>(GetParam().B.size()));
}

// In the case names X is the content "one\n" and Y is "two\n". For a surplus digest, as many files
// as the other side holds are passed over in grid order and the rest are named: with X once in A
// and B listing a, b, c, file a is covered, and b and c are reported. A digest the other side
// lacks is named by a file that carries it. B's lines come before A's throughout.
INSTANTIATE_TEST_SUITE_P(
    Trees, DirectoryComparisonTest,
    testing::Values(
        TreePair{"the same tree twice",
                 {{"x", "one\n"}, {"s/y", "two\n"}},
                 {{"x", "one\n"}, {"s/y", "two\n"}},
                 "MATCH!",
                 "0",
                 {}},
        TreePair{"renamed and moved files",
                 {{"x", "one\n"}, {"s/y", "two\n"}},
                 {{"other/renamed", "one\n"}, {"top", "two\n"}},
                 "MATCH!",
                 "0",
                 {}},
        // The B version first, then the A version.
        TreePair{"one changed file",
                 {{"x", "one\n"}, {"y", "two\n"}},
                 {{"x", "changed\n"}, {"y", "two\n"}},
                 "MIS-MATCH! File count is the same, but hashes differ.",
                 "0",
                 {Line("FOLDER_B/x", kChanged, kMismatch), Line("FOLDER_A/x", kOne, kMismatch)}},
        // Named by the first file in the path list, which sorts "x.copy:" before "x:".
        TreePair{"two copies changed",
                 {{"x", "one\n"}, {"x.copy", "one\n"}},
                 {{"x", "changed\n"}, {"x.copy", "changed\n"}},
                 "MIS-MATCH! File count is the same, but hashes differ.",
                 "0",
                 {Line("FOLDER_B/x.copy", kChanged, kMismatch), Line("FOLDER_A/x.copy", kOne, kMismatch)}},
        TreePair{"an extra file with new content",
                 {{"x", "one\n"}},
                 {{"x", "one\n"}, {"new", "two\n"}},
                 "MIS-MATCH! File counts are different.",
                 "1",
                 {Line("FOLDER_B/new", kTwo, kNotInBoth)}},
        // B's grid lists copy before y: y is the second Y, the one A has no copy for.
        TreePair{"X Y against X Y Y",
                 {{"x", "one\n"}, {"y", "two\n"}},
                 {{"x", "one\n"}, {"y", "two\n"}, {"copy", "two\n"}},
                 "MIS-MATCH! File counts are different.",
                 "1",
                 {Line("FOLDER_B/y", kTwo, kSurplus)}},
        TreePair{"X once against X three times",
                 {{"x", "one\n"}},
                 {{"c", "one\n"}, {"a", "one\n"}, {"b", "one\n"}},
                 "MIS-MATCH! File counts are different.",
                 "2",
                 {Line("FOLDER_B/b", kOne, kSurplus), Line("FOLDER_B/c", kOne, kSurplus)}},
        // Equal counts and equal sets, but b changed into c's content: each side names its second
        // file of the digest it has more of, B's side first.
        TreePair{"X X Y against X Y Y",
                 {{"a", "one\n"}, {"b", "one\n"}, {"c", "two\n"}},
                 {{"a", "one\n"}, {"b", "two\n"}, {"c", "two\n"}},
                 "MIS-MATCH! File count is the same, but hashes differ.",
                 "0",
                 {Line("FOLDER_B/c", kTwo, kSurplus), Line("FOLDER_A/b", kOne, kSurplus)}},
        // Beyond the first in the grid: x before x.copy and a/y before B/y, which "name:digest:"
        // sorts the other way round.
        TreePair{"X X Y against X Y Y renamed and moved",
                 {{"x", "one\n"}, {"x.copy", "one\n"}, {"y", "two\n"}},
                 {{"renamed", "one\n"}, {"a/y", "two\n"}, {"B/y", "two\n"}},
                 "MIS-MATCH! File count is the same, but hashes differ.",
                 "0",
                 {Line("FOLDER_B/B/y", kTwo, kSurplus), Line("FOLDER_A/x.copy", kOne, kSurplus)}},
        // b overwritten with a's bytes: A's Y is in A only, and B holds X once more than A.
        TreePair{"a file overwritten by its neighbour",
                 {{"a", "one\n"}, {"b", "two\n"}},
                 {{"a", "one\n"}, {"b", "one\n"}},
                 "MIS-MATCH! File count is the same, but hashes differ.",
                 "0",
                 {Line("FOLDER_B/b", kOne, kSurplus), Line("FOLDER_A/b", kTwo, kMismatch)}},
        TreePair{"X X against X Y",
                 {{"x1", "one\n"}, {"x2", "one\n"}},
                 {{"x", "one\n"}, {"y", "two\n"}},
                 "MIS-MATCH! File count is the same, but hashes differ.",
                 "0",
                 {Line("FOLDER_B/y", kTwo, kMismatch), Line("FOLDER_A/x2", kOne, kSurplus)}},
        // A side's digests of its own come before its surplus copies, though the surplus digest
        // (2f69...) sorts before the other (c705...).
        TreePair{"a digest of B's own and a surplus copy in B",
                 {{"a", "changed\n"}, {"b", "two\n"}},
                 {{"a", "changed\n"}, {"b", "changed\n"}, {"c", "one\n"}},
                 "MIS-MATCH! File counts are different.",
                 "1",
                 {Line("FOLDER_B/c", kOne, kNotInBoth), Line("FOLDER_B/b", kChanged, kSurplus),
                  Line("FOLDER_A/b", kTwo, kNotInBoth)}},
        TreePair{
            "X Y against Y X", {{"a", "one\n"}, {"b", "two\n"}}, {{"a", "two\n"}, {"b", "one\n"}}, "MATCH!", "0", {}},
        TreePair{"X X Y with one file renamed",
                 {{"x1", "one\n"}, {"x2", "one\n"}, {"y", "two\n"}},
                 {{"x1", "one\n"}, {"other", "one\n"}, {"y", "two\n"}},
                 "MATCH!",
                 "0",
                 {}},
        TreePair{"X X Y with one file moved",
                 {{"x1", "one\n"}, {"x2", "one\n"}, {"y", "two\n"}},
                 {{"x1", "one\n"}, {"s/x2", "one\n"}, {"y", "two\n"}},
                 "MATCH!",
                 "0",
                 {}},
        TreePair{"two empty folders", {}, {}, "MATCH!", "0", {}}));

// The report compares digests without regard to case; where that leaves nothing to name, the
// message counts B's digests.
TEST(DirectoryComparisonMessageTest, DigestsThatDifferInCaseOnlyNameNoFile) {
    TempFolder a, b;
    a.Write("x", "one\n");
    // The file's name is the mark the digest function below looks for. Its content equals that of
    // x, so the two digests differ in nothing but the case of their letters.
    b.Write("upper", "one\n");
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
    TDigestWork work;
    work.Digest = [](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
        TFileDigest digest = FileDigest(file, algorithm, stop);
        // Puts the upper-case form of the same SHA-1 in place of the digest of B's file. A's
        // digest is left as FileDigest gives it, in lower case.
        if (file.Path().filename() == "upper")
            digest.Text = "C7059BB19433CC3CABAA6236C83D56668A843DD2";
        return digest;
    };
    const TDirectoryComparisonOutcome outcome =
        RunDirectoryComparison(a.Path().string(), b.Path().string(), {}, gridA, gridB, view, work);
    // The verdict compares the digests as exact text, unlike the report. Hence c705... and C705...
    // give a mismatch with equal counts of 1 and 1, although the report then finds no file to
    // name.
    EXPECT_EQ(outcome.Verdict, "MIS-MATCH! File count is the same, but hashes differ.");
    EXPECT_TRUE(outcome.Report.empty());
    EXPECT_EQ(outcome.Message, "Dir A and Dir B contain 1 identical files");
}

TEST(DirectoryComparisonStatusTest, TellsEachStageInOrder) {
    TempFolder a, b;
    a.Write("x", "one\n");
    // Different contents make the run go through the stages that follow a mismatch; with equal
    // trees the last statuses would not be these.
    b.Write("x", "changed\n");
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
    const std::string A = a.Path().string(), B = b.Path().string();
    RunDirectoryComparison(A, B, {}, gridA, gridB, view);
    // The whole list is compared, so a stage that is left out, repeated or moved fails the test.
    // B's two stages carry the same text, which is why it stands here twice. The closing checks go
    // through B first and then A, the order in which the report names files.
    EXPECT_EQ(view.Statuses, (std::vector<std::string>{
                                 "Counting files in " + A + " ...please wait",
                                 "Examining files in " + A + " ...please wait",
                                 "Counting and examining files in " + B + " ...please wait",
                                 "Counting and examining files in " + B + " ...please wait",
                                 "Comparing files in " + A + " against files in " + B + " ...please wait",
                                 A + " does not match match " + B,
                                 "Checking files in " + B + " against those in " + A,
                                 "Checking files in " + A + " against those in " + B,
                                 "There is a hash mis-match between the two directories.",
                             }));
}

TEST(DirectoryComparisonGridTest, RowsHoldTheSortedNamesAndUpperCaseDigests) {
    TempFolder a, b;
    a.Write("B.txt", "two\n");
    a.Write("a.txt", "one\n");
    // The byte E9 opens a sequence of three bytes in UTF-8, but the name ends there, so the name
    // is not valid UTF-8. The name column must still hold that byte unchanged.
    a.Write("caf\xe9", "one\n");
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
    // B has no files in this test. Its grid is used for its title alone, and the verdict plays no
    // part.
    RunDirectoryComparison(a.Path().string(), b.Path().string(), {}, gridA, gridB, view);
    const std::string folder = a.Path().string() + "/";
    // Sorted without regard to case: a.txt before B.txt, which bytes would put first; a name that
    // is not UTF-8 keeps its bytes.
    EXPECT_EQ(Column(gridA, kComparedRowNumber), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(gridA, kComparedName),
              (std::vector<std::string>{folder + "a.txt", folder + "B.txt", folder + "caf\xe9"}));
    // The first and third files have the same content and so the same digest, one row for each:
    // rows go by file, not by digest. The digests are the ones sha1sum gives, turned to upper case
    // for the grid.
    EXPECT_EQ(Column(gridA, kComparedHashValue),
              (std::vector<std::string>{"C7059BB19433CC3CABAA6236C83D56668A843DD2",
                                        "7BBEF45B3BC70855010E02460717643125C3BECA",
                                        "C7059BB19433CC3CABAA6236C83D56668A843DD2"}));
    EXPECT_EQ(gridA.TitleText(kComparedName), "File Path and Name (Dir A)");
    EXPECT_EQ(gridB.TitleText(kComparedName), "File Path and Name (Dir B)");
    EXPECT_EQ(gridA.TitleText(kComparedHashValue), "Hash Value");
}

// What is chosen for the two sides, and the problems the run must answer with. The words in
// capitals may stand in the problems too, so that a message can quote a path which is known only
// when the test runs.
struct ProblemCase {
    const char* Name;
    std::string A; // NOTHING for a folder never chosen, MISSING for one that is gone, FILE for a file
    std::string B;
    std::vector<std::string> Problems;
};

void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.Name;
}

class FolderProblemTest : public testing::TestWithParam<ProblemCase> {};

// Two mistyped folders list no files and would "match": no verdict is given on nothing.
TEST_P(FolderProblemTest, FolderNotChosenOrNotAFolderGetsNoRunAndNoVerdict) {
    TempFolder folder;
    const std::string file = folder.Write("file", "one\n").string();
    const std::string missing = (folder.Path() / "missing").string();
    // Turns the marker words into real values, both in the chosen folders and in the expected
    // problems. NOTHING becomes "...", which the run takes as no choice made. A text without a
    // marker, such as the empty one of a cancelled choice, comes back unchanged.
    const auto expand = [&](std::string text) {
        for (const auto& [marker, value] : {std::pair<std::string, std::string>{"NOTHING", "..."},
                                            {"MISSING", missing},
                                            {"FILE", file},
                                            {"FOLDER", folder.Path().string()}})
            for (std::size_t at; (at = text.find(marker)) != std::string::npos;)
                text.replace(at, marker.size(), value);
        return text;
    };
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
    const TDirectoryComparisonOutcome outcome =
        RunDirectoryComparison(expand(GetParam().A), expand(GetParam().B), {}, gridA, gridB, view);
    std::vector<std::string> problems;
    for (const std::string& problem : GetParam().Problems)
        problems.push_back(expand(problem));
    // Both sides are looked at before the run gives up: with neither chosen, two problems are
    // expected, A's before B's. A good folder adds no line.
    EXPECT_EQ(outcome.FolderProblems, problems);
    EXPECT_EQ(outcome.Verdict, "");
    // No status at all means the folders were refused before the first stage, the counting, was
    // announced.
    EXPECT_TRUE(view.Statuses.empty());
}

// "..." and an empty text lead to the same message, that the directory is not chosen. A path that
// was chosen but cannot be used is quoted in its message together with the system's reason.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderProblemTest,
    testing::Values(
        ProblemCase{"neither chosen",
                    "NOTHING",
                    "NOTHING",
                    {"Directory A is not chosen: choose it with \"Select Directory A\"",
                     "Directory B is not chosen: choose it with \"Select Directory B\""}},
        ProblemCase{
            "B gone", "FOLDER", "MISSING", {"Directory B \"MISSING\" cannot be compared: No such file or directory"}},
        ProblemCase{"A a file", "FILE", "FOLDER", {"Directory A \"FILE\" cannot be compared: Not a directory"}},
        ProblemCase{"B cancelled at once",
                    "FOLDER",
                    "",
                    {"Directory B is not chosen: choose it with \"Select Directory B\""}}));

// A tree that was not read whole has no verdict: the run ends with the file's error.
TEST(DirectoryComparisonFailureTest, FileThatCannotBeReadEndsTheRunNamingIt) {
    TempFolder a, b;
    a.Write("x", "one\n");
    a.Write("y", "two\n");
    b.Write("x", "one\n");
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
    TDigestWork work;
    work.Digest = [](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
        // The file goes away after the listing found it and just before it is read, so FileDigest
        // meets a path that no longer exists. Removing it before the run would just make a smaller
        // tree.
        if (file.Path().filename() == "y")
            std::filesystem::remove(file.Path());
        return FileDigest(file, algorithm, stop);
    };
    try {
        RunDirectoryComparison(a.Path().string(), b.Path().string(), {}, gridA, gridB, view, work);
        // FAIL records the failure and returns from the test, so the check of the row below is
        // reached just when the run threw.
        FAIL() << "the comparison ran to a verdict";
    } catch (const std::exception& error) {
        // Looks for the quoted path alone and leaves the wording around it free. The full text is
        // printed if the path is not in it.
        EXPECT_NE(std::string(error.what()).find("\"" + (a.Path() / "y").string() + "\""), std::string::npos)
            << error.what();
    }
    // x sorts before y, so its digest was in row 1 before the run met the missing file. The rows
    // filled before the error stay in the grid.
    EXPECT_EQ(gridA.Cell(kComparedHashValue, 1), "C7059BB19433CC3CABAA6236C83D56668A843DD2");
}

// Root reads every folder; the test runs again as an unprivileged user (see tests/CMakeLists.txt).
TEST(DirectoryComparisonFailureTest, FolderThatCannotBeReadEndsTheRunNamingIt) {
    TempFolder a, b;
    std::filesystem::create_directory(a.Path() / "locked");
    a.Write("locked/x", "one\n");
    // Without any permission the folder still shows up in its parent's listing, but an ordinary
    // user cannot open it to list what it holds.
    std::filesystem::permissions(a.Path() / "locked", std::filesystem::perms::none);
    std::error_code denied;
    // Tries the listing itself instead of asking who the user is. If no error comes back, the
    // permissions do not bind this user and the run could not fail as expected, so the test is
    // skipped.
    if (std::filesystem::directory_iterator(a.Path() / "locked", denied); !denied)
        GTEST_SKIP() << "this user reads folders whatever their permissions (root does)";
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
    // The inner try checks the text of the error and throws it on, so that EXPECT_THROW still sees
    // an exception leave the block. Without the second throw the test would fail although the run
    // behaved as expected.
    EXPECT_THROW(
        {
            try {
                RunDirectoryComparison(a.Path().string(), b.Path().string(), {}, gridA, gridB, view);
            } catch (const std::exception& error) {
                EXPECT_EQ(std::string(error.what()),
                          "Unable to list folder \"" + (a.Path() / "locked").string() + "/\": Permission denied");
                throw;
            }
        },
        std::exception);
}

// The row of `name` in a side's grid; 0 when there is none.
int RowOf(const TStringGrid& grid, const std::filesystem::path& name) {
    // The search begins below the titles, which leaves 0 free to mean that no row was found. The
    // cells hold full paths, so the name passed in must be a full path as well.
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(kComparedName, row) == name.string())
            return row;
    return 0;
}

// A holds x beside a pipe, a socket, links to devices of characters and a block device; B holds x,
// and y, which turns into a pipe between the listing and its digest. None is read, and none takes
// part: the trees hold the same regular files.
TEST(DirectoryComparisonSpecialFileTest, PipesSocketsAndDevicesAreShownUnreadAndLeftOutOfTheVerdict) {
    TempFolder a, b;
    a.Write("x", "one\n");
    MakeFifo(a.Path() / "pipe");
    MakeSocket(a.Path() / "socket");
    // A link is judged by what it leads to, so these two are expected as character devices.
    // Reading /dev/zero would not come to an end, which is why it must not reach a digest.
    std::filesystem::create_symlink("/dev/null", a.Path() / "null");
    std::filesystem::create_symlink("/dev/zero", a.Path() / "zero");
    // Each file, what the view is told of it, and what its row shows, upper-cased as the digests.
    struct Skipped {
        std::string Name, Told, Shown;
    };
    std::vector<Skipped> skippedInA = {
        {"pipe", "not a regular file (FIFO)", "NOT A REGULAR FILE (FIFO)"},
        {"socket", "not a regular file (socket)", "NOT A REGULAR FILE (SOCKET)"},
        {"null", "not a regular file (character device)", "NOT A REGULAR FILE (CHARACTER DEVICE)"},
        {"zero", "not a regular file (character device)", "NOT A REGULAR FILE (CHARACTER DEVICE)"}};
    // Whether a block device can be made depends on the user's rights, so its entry joins the
    // expected list just when the call made one.
    if (MakeBlockDevice(a.Path() / "disk"))
        skippedInA.push_back({"disk", "not a regular file (block device)", "NOT A REGULAR FILE (BLOCK DEVICE)"});
    else
        std::cout << "Without root no block device can be made: the device's case is left out.\n";
    b.Write("x", "one\n");
    b.Write("y", "two\n");
    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    RecordingComparisonView view;
    // The digest function is called on the pipeline's threads, so the set of paths it fills needs
    // a lock.
    std::mutex mutex;
    std::set<std::string> digested;
    TDigestWork work;
    work.Digest = [&](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
        {
            const std::lock_guard lock(mutex);
            digested.insert(file.PathText());
        }
        if (file.Path().filename() == "y") {
            // At this point y has been listed as a regular file. It is replaced before FileDigest
            // opens it, so the kind has to be found out again at that moment and not taken from
            // the listing.
            std::filesystem::remove(file.Path());
            MakeFifo(file.Path());
        }
        return FileDigest(file, algorithm, stop);
    };
    const TDirectoryComparisonOutcome outcome =
        RunDirectoryComparison(a.Path().string(), b.Path().string(), {}, gridA, gridB, view, work);
    EXPECT_EQ(outcome.Verdict, "MATCH!");
    EXPECT_EQ(outcome.FileCountDifference, "0");
    // The skipped entries are not in these numbers. B listed two files, but y turned out to be a
    // pipe, which leaves 1 against 1 and so a difference of "0".
    EXPECT_EQ(outcome.FilesA, 1);
    EXPECT_EQ(outcome.FilesB, 1);
    EXPECT_EQ(view.FilesHashed, (std::vector<int>{1, 1}));
    std::vector<std::string> skipped;
    for (const Skipped& entry : skippedInA) {
        // The rows are looked up by name because they shift with the block device: "disk" sorts
        // first, so "null" is in row 2 when the device could be made and in row 1 when it could
        // not.
        const int row = RowOf(gridA, a.Path() / entry.Name);
        ASSERT_NE(row, 0) << entry.Name;
        EXPECT_EQ(gridA.Cell(kComparedHashValue, row), entry.Shown);
        skipped.push_back("A " + std::to_string(row) + ": " + entry.Told);
    }
    skipped.push_back("B 2: not a regular file (FIFO)");
    // The expected entries are in the order of the table and the view's in the order they were
    // told. Both are sorted as text, so that the content is compared and not the order.
    std::sort(skipped.begin(), skipped.end());
    std::sort(view.Skipped.begin(), view.Skipped.end());
    EXPECT_EQ(view.Skipped, skipped);
    EXPECT_EQ(gridB.Cell(kComparedHashValue, 2), "NOT A REGULAR FILE (FIFO)");
    // What the listing already knew as a pipe, socket or device was not handed to a digest. y is
    // in the set because it was still a regular file when it was listed.
    EXPECT_EQ(digested,
              (std::set<std::string>{(a.Path() / "x").string(), (b.Path() / "x").string(), (b.Path() / "y").string()}));
}

struct FilePair {
    std::string_view A, B, Result;
};

// Carries no state of its own; it ties the pairs below to the test.
class CompareTwoHashesTest : public testing::TestWithParam<FilePair> {};

TEST_P(CompareTwoHashesTest, MatchesOnlyTheSameTextExactly) {
    // The comparison is by exact text: "abc" and "ABC" do not match. It does not ask whether the
    // text is a digest, so two files that both show the zero-byte note match.
    EXPECT_EQ(CompareTwoHashes(GetParam().A, GetParam().B), GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(Digests, CompareTwoHashesTest,
                         testing::Values(FilePair{"ABC", "ABC", "MATCH!"}, FilePair{"ABC", "ABD", "MIS-MATCH!"},
                                         FilePair{"abc", "ABC", "MIS-MATCH!"},
                                         FilePair{"NOT COMPUTED, ZERO BYTE FILE", "NOT COMPUTED, ZERO BYTE FILE",
                                                  "MATCH!"}));

TEST(FileComparisonTextTest, IsThreeLinesEachEndedByCrLf) {
    // The last line ends with CR LF as well, so the text can be followed by another without a
    // break being added.
    EXPECT_EQ(FileComparisonText("C:\\a.txt", "AA", "C:\\b.txt", "BB", "MIS-MATCH!"),
              "File A: C:\\a.txt, Hash: AA\r\nFile B: C:\\b.txt, Hash: BB\r\nResult: MIS-MATCH!\r\n");
}

} // namespace
} // namespace pondmark::test
