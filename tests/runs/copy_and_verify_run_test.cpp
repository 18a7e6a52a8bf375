// The copy-and-verify run without windows: the three modes, where copies go, stop, and all that
// can go wrong with a source, a destination or a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "format/date_attributes.h"
#include "runs/copy/file_dates.h"
#include "runs/copy_run_fixture.h"
#include "support/file_bytes.h"
#include "support/special_files.h"

namespace pondmark::test {
namespace {

// The checks here and in the tests below rely on the order in which files are listed: a folder's
// own file, then what lies in its subfolders, hidden ones included.
TEST_F(CopyRunTest, CopiesAndVerifiesEveryFileRebuildingItsPath) {
    const TCopyRunOutcome outcome = Run();
    ASSERT_TRUE(outcome.Proceeded);
    EXPECT_EQ(view.Questions, std::vector<std::string>{"Source directory contains 3 mask-matched files, inc sub-dirs. "
                                                       "FYI, the host system date settings are : 20/12/26 09:05:07. "
                                                       "Do you want to proceed?"});
    EXPECT_EQ(outcome.RunFolder, RunFolder());
    EXPECT_EQ(Column(grid, kCopyId), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Column(grid, kCopySource),
              (std::vector<std::string>{Src("top.txt"), Src("sub/a.doc"), Src("sub/.hidden/empty.doc")}));
    // An empty file has kZeroByte where the others have a SHA-1, in the source and the destination
    // column alike, so one list serves for both.
    const std::vector<std::string> digests{std::string(kTopSha1), std::string(kAbcSha1), std::string(kZeroByte)};
    EXPECT_EQ(Column(grid, kCopySourceHash), digests);
    EXPECT_EQ(Column(grid, kCopyDestinationHash), digests);
    EXPECT_EQ(Column(grid, kCopyDestination),
              (std::vector<std::string>{Rebuilt("top.txt"), Rebuilt("sub/a.doc"), Rebuilt("sub/.hidden/empty.doc")}));
    // The dates change from one test run to the next, so only the form is checked: either a text
    // that opens with "  Cr: " or the marker for dates that could not be computed.
    for (const std::string& dates : Column(grid, kCopyDates))
        EXPECT_TRUE(dates.starts_with("  Cr: ") || dates == kDateAttributesNotComputed) << dates;
    EXPECT_EQ(FileBytes(Rebuilt("top.txt")), "top");
    EXPECT_EQ(FileBytes(Rebuilt("sub/a.doc")), "abc");
    EXPECT_EQ(FileBytes(Rebuilt("sub/.hidden/empty.doc")), "");
    EXPECT_EQ(outcome.Counters.Copied, 3);
    EXPECT_EQ(outcome.Counters.CopyErrors, 0);
    EXPECT_EQ(outcome.Counters.Mismatches, 0);
    // The empty file is counted twice over, as one of the three copied and as a zero-byte file.
    EXPECT_EQ(outcome.Counters.ZeroByteFiles, 1);
    EXPECT_TRUE(outcome.ErrorList.empty());
    ASSERT_EQ(view.Progress.size(), 3u);
    EXPECT_EQ(view.Progress.back().PercentageText(), "100%");
    // Progress is told once per file and its percentage counts files, not bytes: one file of three
    // gives 33%, where three bytes of six would give 50%.
    EXPECT_EQ(view.Progress[0].PercentageText(), "33%");
    // "top" and "abc" are three bytes each and the empty file adds none, so the total is 3 + 3 + 0
    // = 6.
    EXPECT_EQ(view.Progress.back().BytesDone, 6u);
}

TEST_F(CopyRunTest, DeclinedRunCopiesNothingAndKeepsTheGrid) {
    view.Answer = false;
    const TCopyRunOutcome outcome = Run();
    EXPECT_FALSE(outcome.Proceeded);
    // One heading row and one row that was there before the run. A run that goes ahead clears such
    // rows, as the next test shows, so the answer must come before the grid is touched.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(std::filesystem::is_empty(destination.Path()));
}

TEST_F(CopyRunTest, NothingToCopyMakesNoRunFolder) {
    TempFolder empty;
    TCopyRunOptions options;
    options.SourceDir = empty.Path().string();
    options.DestinationDir = destination.Path().string();
    const TCopyRunOutcome outcome = ProcessDir(options, grid, view);
    // The question is put even when there is nothing to copy, with a count of 0.
    EXPECT_TRUE(view.Questions.at(0).starts_with("Source directory contains 0 mask-matched files"));
    // Only the heading row is left: the run went ahead, so the old row is gone.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(outcome.Counters.Copied, 0);
    EXPECT_TRUE(std::filesystem::is_empty(destination.Path()));
}

// Three files of one name, and a _DuplicatedName1 there before the run: the copies take the
// next free names, and nothing that was there is replaced.
TEST_F(CopyRunTest, FlatCopiesNeverReplaceAFile) {
    source.Write("sub/top.txt", "abc");
    source.Write("sub/.hidden/top.txt", "b");
    // The run folder's name comes from the start time, which the fixture fixes, so the test can
    // make the folder first. The run must then accept a folder that is already there.
    std::filesystem::create_directory(RunFolder());
    const std::string earlier = RunFolder() + "/top.txt_DuplicatedName1";
    destination.Write("Pondmark_" + std::string(kStamp) + "/top.txt_DuplicatedName1", "earlier");
    view.Options.Flat = true;
    const TCopyRunOutcome outcome = Run();
    EXPECT_EQ(FileBytes(earlier), "earlier");
    EXPECT_EQ(FileBytes(RunFolder() + "/top.txt"), "top");
    // The sources come in the order "top", "abc", "b". The first gets the plain name; the second
    // finds that name and _DuplicatedName1 taken and gets 2; the third gets 3.
    EXPECT_EQ(FileBytes(RunFolder() + "/top.txt_DuplicatedName2"), "abc");
    EXPECT_EQ(FileBytes(RunFolder() + "/top.txt_DuplicatedName3"), "b");
    EXPECT_EQ(FileBytes(RunFolder() + "/a.doc"), "abc");
    // Two copies were renamed, yet the count is 3, the same as the highest suffix in use.
    EXPECT_EQ(outcome.Counters.Duplicates, 3);
    // The fixture's three files and the two written above; the file that was there before the run
    // is not counted.
    EXPECT_EQ(outcome.Counters.Copied, 5);
    EXPECT_EQ(outcome.Counters.Mismatches, 0);
}

TEST_F(CopyRunTest, FileListingGivesEachFileItsDatesAndCopiesNothing) {
    const TCopyRunOutcome outcome = Run(TCopyRunMode::ListFilesWithDates);
    EXPECT_EQ(Column(grid, kCopySource),
              (std::vector<std::string>{Src("top.txt"), Src("sub/a.doc"), Src("sub/.hidden/empty.doc")}));
    // Listing reads no contents, so the hash column has a row for each of the three files but each
    // cell is empty.
    EXPECT_EQ(Column(grid, kCopySourceHash), std::vector<std::string>(3));
    // The expected text is computed from the same file with the fixture's locale, since its dates
    // are not known beforehand.
    EXPECT_EQ(Column(grid, kCopyDates)[0], DateAttributesOfCurrentFile(Src("top.txt"), locale));
    EXPECT_EQ(view.Messages, std::vector<std::string>{"An attempt to compute file date attributes was also conducted. "
                                                      "Scroll to the right if they are not visible."});
    EXPECT_EQ(outcome.Counters.Copied, 0);
    EXPECT_TRUE(std::filesystem::is_empty(destination.Path()));
}

TEST_F(CopyRunTest, FolderListingGivesEveryFolderHiddenOnesToo) {
    Run(TCopyRunMode::ListFolders);
    EXPECT_EQ(Column(grid, kCopyId), (std::vector<std::string>{"0", "1"}));
    // The source folder itself is not listed, only the folders below it, and a parent comes before
    // its child.
    EXPECT_EQ(Column(grid, kCopySource), (std::vector<std::string>{Src("sub"), Src("sub/.hidden")}));
    EXPECT_TRUE(view.Messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(destination.Path()));
}

TEST_F(CopyRunTest, FolderListingOfAFolderWithoutSubfoldersSaysSo) {
    TempFolder flat;
    flat.Write("a", "a");
    TCopyRunOptions options;
    options.SourceDir = flat.Path().string();
    // No destination is given, because a listing writes nothing to one.
    options.Mode = TCopyRunMode::ListFolders;
    ProcessDir(options, grid, view);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(view.Messages,
              std::vector<std::string>{"No subdirectories found (though files may exist). No data to display."});
}

// Stop lets the file in hand finish; the others are neither copied nor counted.
TEST_F(CopyRunTest, StopLetsTheFileInHandFinish) {
    view.Stop = [](int taken) { return taken >= 1; };
    // With one file in hand, no second file can have begun when Stop first answers true, so
    // exactly one copy is expected.
    const TCopyRunOutcome outcome = Run(TCopyRunMode::CopyAndVerify, 1);
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(outcome.Counters.Copied, 1);
    EXPECT_EQ(Column(grid, kCopySource), std::vector<std::string>{Src("top.txt")});
    EXPECT_TRUE(std::filesystem::exists(Rebuilt("top.txt")));
    // Folders are made only when a file needs them, so the folder of a file that was not taken is
    // absent too.
    EXPECT_FALSE(std::filesystem::exists(Rebuilt("sub")));
}

// With many files in hand at once, those begun finish and are told; every copy on the disk has
// its row.
TEST_F(CopyRunTest, StopWithManyFilesInHandTellsEveryCopyMade) {
    for (int i = 0; i < 40; ++i)
        source.Write(std::to_string(i) + ".txt", std::to_string(i));
    view.Stop = [](int taken) { return taken >= 2; };
    const TCopyRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.Stopped);
    // There are 40 new files and the fixture's 3. How many were in hand when Stop took effect
    // depends on timing, so only the upper bound is fixed.
    EXPECT_LT(outcome.Counters.Copied, 43);
    int copies = 0;
    // Counts regular files under whatever name, so a leftover under a temporary name would also
    // break the equality below.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(destination.Path()))
        copies += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(copies, outcome.Counters.Copied);
    EXPECT_EQ(static_cast<int>(view.Progress.size()), outcome.Counters.Copied);
}

// Copies are written a batch at a time and named only once their batch is on the disk: while the
// files after it are written, no copy has its name yet.
TEST_F(CopyRunTest, ACopyIsNamedOnlyAfterItsBatchIsWritten) {
    const std::vector<std::string> sources{"top.txt", "sub/a.doc", "sub/.hidden/empty.doc"};
    std::vector<std::string> namedEarly;
    // Looks for all three names after each write, not just the one written, so a copy named too
    // soon is caught while a later one of its batch is being written.
    copyWritten = [&](const std::string&) {
        for (const std::string& file : sources)
            if (std::filesystem::exists(Rebuilt(file)))
                namedEarly.push_back(file);
    };
    const TCopyRunOutcome outcome = Run(TCopyRunMode::CopyAndVerify, 1);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(namedEarly.empty()) << namedEarly.front();
    EXPECT_EQ(outcome.Counters.Copied, 3);
    for (const std::string& file : sources)
        EXPECT_TRUE(std::filesystem::exists(Rebuilt(file))) << file;
}

// A run given up in the middle of a batch (its window closed, a signal) names none of the copies
// of that batch that were not checked, counts none and leaves nothing of them.
TEST_F(CopyRunTest, GivenUpInTheMiddleOfABatchLeavesNothingOfIt) {
    TStopFlag givenUp{false};
    // The run reads the flag through this pointer while it works, so the flag has to outlive
    // Run().
    abandon = &givenUp;
    copyWritten = [&](const std::string& copy) {
        // By now top.txt is fully written and waits for its batch, while empty.doc has not begun.
        // Neither top.txt nor a.doc may survive.
        if (copy.ends_with("a.doc"))
            givenUp = true;
    };
    // Stop alone would let the files in hand finish, as shown above; it is the abandon flag that
    // makes the run drop them. Both follow the same variable here.
    view.Stop = [&](int) { return givenUp.load(); };
    const TCopyRunOutcome outcome = Run(TCopyRunMode::CopyAndVerify, 1);
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(outcome.Counters.Copied, 0);
    EXPECT_TRUE(view.Progress.empty());
    // Folders made for the batch may remain; only files are ruled out, whatever their names.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(destination.Path()))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(CopyRunTest, SourceGoneBeforeItsTurnIsAnErrorLineAndTheRunGoesOn) {
    // This runs after the files are listed and before the copying starts, so a.doc is on the list
    // but gone when its turn comes.
    view.BeforeAnswer = [this] { std::filesystem::remove(Src("sub/a.doc")); };
    const TCopyRunOutcome outcome = Run();
    EXPECT_EQ(Lines(outcome.ErrorList),
              std::vector<std::string>{"Failed to read: " + Src("sub/a.doc") + " No such file or directory"});
    EXPECT_EQ(outcome.Counters.CopyErrors, 1);
    // A source that was never read has no digest to compare, so it is a copy error alone.
    EXPECT_EQ(outcome.Counters.Mismatches, 0);
    EXPECT_EQ(outcome.Counters.Copied, 2);
    // Each file keeps the row of its place in the list, so the failed one leaves an empty row and
    // the next does not move up.
    EXPECT_EQ(Column(grid, kCopySource), (std::vector<std::string>{Src("top.txt"), "", Src("sub/.hidden/empty.doc")}));
    EXPECT_FALSE(std::filesystem::exists(Rebuilt("sub/a.doc")));
}

TEST_F(CopyRunTest, SourceThatCannotBeReadIsAnErrorLineAndTheRunGoesOn) {
    std::filesystem::permissions(Src("sub/a.doc"), std::filesystem::perms::none);
    // Permissions do not bind root, so the file is tried first. Where it opens, the run would copy
    // it and the expected error could not occur.
    if (FILE* readable = std::fopen(Src("sub/a.doc").c_str(), "rb")) {
        std::fclose(readable);
        GTEST_SKIP() << "this user reads files whatever their permissions (root does)";
    }
    const TCopyRunOutcome outcome = Run();
    EXPECT_EQ(Lines(outcome.ErrorList),
              std::vector<std::string>{"Failed to read: " + Src("sub/a.doc") + " Permission denied"});
    EXPECT_EQ(outcome.Counters.CopyErrors, 1);
    EXPECT_EQ(outcome.Counters.Copied, 2);
}

TEST_F(CopyRunTest, APipeIsNeverOpenedAndIsAnErrorLine) {
    // Opening a pipe for reading waits until someone opens it for writing, so a run that opened
    // this one would hang instead of failing.
    MakeFifo(source.Path() / "sub" / "pipe");
    const TCopyRunOutcome outcome = Run();
    EXPECT_EQ(Lines(outcome.ErrorList),
              std::vector<std::string>{"Failed to read: " + Src("sub/pipe") + " not a regular file (FIFO)"});
    EXPECT_EQ(outcome.Counters.Copied, 3);
}

TEST_F(CopyRunTest, FolderThatCannotBeReadIsAnErrorLineAndCountsAsACopyError) {
    std::filesystem::permissions(source.Path() / "sub", std::filesystem::perms::none);
    std::error_code denied;
    if (std::filesystem::directory_iterator(source.Path() / "sub", denied); !denied)
        GTEST_SKIP() << "this user reads folders whatever their permissions (root does)";
    const TCopyRunOutcome outcome = Run();
    // Put back before the checks, so that the temporary folder can be emptied whatever their
    // result.
    std::filesystem::permissions(source.Path() / "sub", std::filesystem::perms::owner_all);
    EXPECT_EQ(Lines(outcome.ErrorList),
              std::vector<std::string>{"Failed to list folder: " + Src("sub") + "/ Permission denied"});
    // One error stands for the folder, not one for each of the two files in it, which the run
    // never gets to see.
    EXPECT_EQ(outcome.Counters.CopyErrors, 1);
    EXPECT_EQ(outcome.Counters.Copied, 1);
}

// Adds "x" to the copies whose paths end in `name` once they are on the disk, as failing storage
// would change them.
std::function<void(const std::string&, platform::TReplacementFile&)> Spoiling(std::string name) {
    // The name is captured by value because the returned function is called after Spoiling has
    // returned and its parameter is gone.
    return [name](const std::string& copy, platform::TReplacementFile& file) {
        std::error_code ignored;
        if (copy.ends_with(name))
            file.Write("x", ignored);
    };
}

// A copy that does not hold what was read, as failing storage would give: no row, a mismatch
// with the digest read back, and no file under the copy's name. The grid keeps the empty row
// between the files that matched.
TEST_F(CopyRunTest, ACopyThatDiffersIsAMismatchWithItsLineAndIsNotKept) {
    // The copy becomes "abcx" after it was written as "abc", so the two digests can differ only if
    // the second is taken from the file itself and not from the bytes that were read.
    copyFlushed = Spoiling("a.doc");
    const TCopyRunOutcome outcome = Run();
    // sha1sum of "abcx"
    EXPECT_EQ(Lines(outcome.ErrorList),
              std::vector<std::string>{"Hash mismatch. Source file " + Src("sub/a.doc") + " " + std::string(kAbcSha1) +
                                       " Hash of copied file: " + Rebuilt("sub/a.doc") +
                                       " D84809B186A0D5AE1B9C1C29E43AE6D097FAD592"});
    EXPECT_EQ(outcome.Counters.Mismatches, 1);
    EXPECT_EQ(outcome.Counters.CopyErrors, 0);
    // Copied includes the file that did not match, even though its copy is not kept. A source that
    // cannot be read is left out of it.
    EXPECT_EQ(outcome.Counters.Copied, 3);
    EXPECT_EQ(Column(grid, kCopySource), (std::vector<std::string>{Src("top.txt"), "", Src("sub/.hidden/empty.doc")}));
    EXPECT_FALSE(std::filesystem::exists(Rebuilt("sub/a.doc")));
    EXPECT_TRUE(std::filesystem::exists(Rebuilt("sub/.hidden/empty.doc")));
}

TEST_F(CopyRunTest, TheGridEndsWithTheLastFileThatMatched) {
    copyFlushed = Spoiling("empty.doc");
    const TCopyRunOutcome outcome = Run();
    // The heading and two files. The spoiled file is the last one, so there is no empty row for
    // it, unlike a failure between two files that matched.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(outcome.Counters.Mismatches, 1);
    EXPECT_EQ(view.Problems.size(), 1u);
}

// The run makes the source the working folder before it copies: folders named relative to the
// working folder are still the ones they name there.
TEST_F(CopyRunTest, FoldersNamedRelativeToTheWorkingFolderAreTheOnesNamedThere) {
    TempFolder work;
    std::filesystem::create_directory(work.Path() / "src");
    work.Write("src/abc.txt", "abc");
    std::filesystem::current_path(work.Path());
    TCopyRunOptions options;
    options.SourceDir = "src";
    options.DestinationDir = "dst";
    // These are the date and time that kStamp spells, which lets the test work out the run
    // folder's name.
    options.StartTime = {2026, 12, 20, 9, 5, 7};
    const TCopyRunOutcome outcome = ProcessDir(options, grid, view);
    // Out of the folder, so that it can go.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_EQ(outcome.Counters.Copied, 1);
    EXPECT_TRUE(outcome.ErrorList.empty());
    ASSERT_EQ(grid.RowCount(), 2);
    // The source was given as "src", but the grid shows the full path.
    EXPECT_EQ(grid.Cell(kCopySource, 1), (work.Path() / "src" / "abc.txt").string());
    const std::filesystem::path runFolder = work.Path() / "dst" / ("Pondmark_" + std::string(kStamp));
    EXPECT_TRUE(grid.Cell(kCopyDestination, 1).starts_with(runFolder.string())) << grid.Cell(kCopyDestination, 1);
    EXPECT_EQ(FileBytes(grid.Cell(kCopyDestination, 1)), "abc");
    // The destination would end up here if "dst" were resolved only after the source had become
    // the working folder.
    EXPECT_FALSE(std::filesystem::exists(work.Path() / "src" / "dst"));
}

// Every file then fails to copy: a copy error and a mismatch each, and the run goes on.
TEST_F(CopyRunTest, ADestinationThatCannotBeCreatedFailsEveryCopy) {
    // A plain file stands where the destination folder should be, so no folder can be made below
    // it. Unlike permissions, this stops root as well.
    const std::string file = destination.Write("not-a-folder", "x").string();
    TCopyRunOptions options;
    options.SourceDir = source.Path().string();
    options.DestinationDir = file;
    options.StartTime = {2026, 12, 20, 9, 5, 7};
    // One file at a time keeps the error lines in the order of the sources, which the checks by
    // index below need.
    options.FilesInHand = 1;
    const TCopyRunOutcome outcome = ProcessDir(options, grid, view);
    const std::string runFolder = file + "/Pondmark_" + std::string(kStamp);
    EXPECT_EQ(outcome.Counters.Copied, 3);
    EXPECT_EQ(outcome.Counters.CopyErrors, 3);
    EXPECT_EQ(outcome.Counters.Mismatches, 3);
    // Two lines for each of the three files: the failed copy, then the mismatch.
    ASSERT_EQ(outcome.ErrorList.size(), 6u);
    EXPECT_EQ(Lines(outcome.ErrorList)[0], "Failed to copy: " + Src("top.txt") + " " + std::string(kTopSha1));
    // There is no copy to read back, so its digest is empty and the line ends with the space
    // before it.
    EXPECT_EQ(Lines(outcome.ErrorList)[1], "Hash mismatch. Source file " + Src("top.txt") + " " +
                                               std::string(kTopSha1) + " Hash of copied file: " + runFolder +
                                               Src("top.txt") + " ");
    // The folder is reported first, since it must exist before the copy of top.txt can be made,
    // and the copy's own failure follows.
    EXPECT_EQ(view.Problems.at(0), runFolder + Src("") + " cannot be created. Error code: Not a directory");
    EXPECT_TRUE(view.Problems.at(1).starts_with("Failed to copy file : " + Src("top.txt") + " Error code: "));
    EXPECT_EQ(grid.RowCount(), 1);
}

} // namespace
} // namespace pondmark::test
