// The FileS run without windows: count, rows in walk order, masks, stop, and everything that can
// go wrong in a tree: unreadable files and folders, files gone, pipes and devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>

#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>

#include "hash/file_digest.h"
#include "platform/path_separator.h"
#include "platform/path_text.h"
#include "runs/files/directory_hashing_run.h"
#include "runs/files/files_grid.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// The digests of the contents "abc", "top" and "b" that the fixture writes, in upper case because
// the grid shows them so.
constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";
constexpr std::string_view kTopSha1 = "AF2C7B4CA07AE6C74D261BC745E174DF8AB3FFEF";
constexpr std::string_view kBSha1 = "E9D71F5EE7C92D6DC9E92FFDAD17B8BD49418F98";

// Asks for SHA-1 and keeps what the run told it.
class RecordingView : public TDirectoryHashingView {
public:
    // The calls that tell of a stage or a row, in order of arrival. Counting, Algorithm, Waiting
    // and StopRequested are not written here; tests follow those through the hooks. The list grows
    // over several runs of one view unless it is cleared.
    std::vector<std::string> Calls;
    std::vector<std::string> Percentages;
    // Runs between the count and the walk, which lets a test change the tree after it was counted.
    // It is called without a count too, since the run then still tells "counted 0".
    std::function<void()> AfterCount = [] {};
    // Called on the walk's thread as each file is handed to a digest.
    std::function<void(int handedOut)> HandingOut = [](int) {};
    // Gets the number of files handed out so far, which is 0 for as long as the run is counting.
    // By default it does not ask for a stop.
    std::function<bool(int handedOut)> Stop = [](int) { return false; };
    std::function<void(int files)> CountingFile = [](int) {};
    int HandedOut = 0;

    void CountingStarted() override { Calls.push_back("counting"); }
    void Counting(int files) override { CountingFile(files); }
    void Counted(const TDirectoryHashingProgress& progress) override {
        Calls.push_back("counted " + std::to_string(progress.TotalFilesFound));
        AfterCount();
    }
    // The run asks for the algorithm as it hands a file to a digest, so this call serves to count
    // the files handed out. The number is raised first: the hook sees 1 for the first file.
    HashAlgorithm Algorithm() override {
        HandingOut(++HandedOut);
        return HashAlgorithm::SHA1;
    }
    std::function<void(const std::string& head)> WaitingFor = [](const std::string&) {};
    void Waiting(const std::string& head) override { WaitingFor(head); }
    // Told for rows of failures as well as for digests; a file that was counted and then gone
    // arrives here too. Pipes, sockets and devices come through FileSkipped.
    void FileHashed(int row, const TDirectoryHashingProgress& progress) override {
        Calls.push_back("row " + std::to_string(row));
        Percentages.push_back(progress.PercentageText());
    }
    void FileSkipped(int row, platform::TFileKind kind, const TDirectoryHashingProgress& progress) override {
        Calls.push_back("skipped row " + std::to_string(row) + ": " + NotRegularFileText(kind));
        Percentages.push_back(progress.PercentageText());
    }
    bool StopRequested() override { return Stop(HandedOut); }
};

// FileDigest, with `before` called first on the digest's thread.
TDigestWork DigestAfter(std::function<void(const std::filesystem::path&)> before) {
    TDigestWork work;
    // `before` is copied into the function, so it outlives this call. With several jobs it may run
    // on several threads at once, and whatever it shares needs a lock. If it throws, FileDigest is
    // not reached and the exception stands for the digest's own.
    work.Digest = [before](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
        before(file.Path());
        return FileDigest(file, algorithm, stop);
    };
    return work;
}

std::vector<std::string> Column(const TStringGrid& grid, int col) {
    std::vector<std::string> cells;
    // Row 0 holds the titles and is left out. Rows that were made but not filled come back as
    // empty texts, which the tests on stops and masks rely on.
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.push_back(grid.Cell(col, row));
    return cells;
}

// The row whose file has this name; 0 when there is none.
int RowOf(const TStringGrid& grid, const std::string& name) {
    // Compares the name without its folder and returns the first hit, so the names in a test's
    // tree have to differ even across folders.
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(kFilesFileName, row) == name)
            return row;
    return 0;
}

// One file to a folder, so that the walk order is the same on every file system: a folder's
// files, then its subfolder's tree.
class DirectoryHashingRunTest : public testing::Test {
protected:
    // Four files of 3, 3, 1 and 0 bytes lie along one line of folders, which gives the rows 1 to 4
    // in that order. The fifth, in .hidden, is part of a run just when hidden folders are asked
    // for.
    DirectoryHashingRunTest() {
        std::filesystem::create_directories(folder.Path() / "sub" / "deeper" / "deepest");
        folder.Write("top.txt", "top");
        folder.Write("sub/a.doc", "abc");
        folder.Write("sub/deeper/b.pdf", "b");
        folder.Write("sub/deeper/deepest/empty.doc", "");
        std::filesystem::create_directory(folder.Path() / ".hidden");
        folder.Write(".hidden/secret.txt", "s");
    }

    // Puts the fixture's folder in place of whatever the options name; a test on another folder
    // calls RunDirectoryHashing itself. Grid and view are shared by all runs of one test.
    TDirectoryHashingOutcome Run(TDirectoryHashingOptions options) {
        options.Folder = folder.Path().string();
        return RunDirectoryHashing(options, grid, view);
    }

    std::string Root() const { return platform::TextOfPath(folder.Path()) + platform::kPathSeparator; }
    // A path below the root, written with "/" between names, as the run shows it.
    std::string Below(std::string relative) const {
        // The separators are replaced before the root is put in front, so the root's own path is
        // left as it is.
        std::replace(relative.begin(), relative.end(), '/', platform::kPathSeparator);
        return Root() + relative;
    }

    TempFolder folder;
    TStringGrid grid = NewFilesGrid();
    RecordingView view;
};

TEST_F(DirectoryHashingRunTest, HashesEveryFileInWalkOrderIntoItsRow) {
    const TDirectoryHashingOutcome outcome = Run({});
    ASSERT_TRUE(outcome.FolderValid);
    // Four files and the row of titles. The assertion ends the test here, because the checks below
    // read the rows by number.
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(Column(grid, kFilesRowNumber), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt", "a.doc", "b.pdf", "empty.doc"}));
    EXPECT_EQ(Column(grid, kFilesPath),
              (std::vector<std::string>{Root(), Below("sub/"), Below("sub/deeper/"), Below("sub/deeper/deepest/")}));
    EXPECT_EQ(Column(grid, kFilesHashValue),
              (std::vector<std::string>{std::string(kTopSha1), std::string(kAbcSha1), std::string(kBSha1),
                                        "NOT COMPUTED, ZERO BYTE FILE"}));
    EXPECT_EQ(Column(grid, kFilesSize), (std::vector<std::string>{"3 bytes (3 bytes)", "3 bytes (3 bytes)",
                                                                  "1 bytes (1 bytes)", "0 bytes ( bytes)"}));
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(grid.RowTag(row), kRowDigested);
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"counting", "counted 4", "row 1", "row 2", "row 3", "row 4"}));
    // The counter stands for the row to fill next: it ends at 5 after four rows. The view is told
    // before the counter moves on, so the first of four rows gives 1 of 4, "25%", and the last
    // gives 4 of 4, "100%".
    EXPECT_EQ(outcome.Progress.FileCounter, 5);
    EXPECT_EQ(outcome.Progress.FilesDigested, 4);
    EXPECT_EQ(outcome.Progress.TotalBytesHashed, 3u + 3u + 1u);
    EXPECT_EQ(view.Percentages, (std::vector<std::string>{"25%", "50%", "75%", "100%"}));
    EXPECT_FALSE(outcome.Progress.HasFailures());
}

TEST_F(DirectoryHashingRunTest, WithoutACountEachFileGetsItsRowAsTheWalkFindsIt) {
    TDirectoryHashingOptions options;
    options.CountFirst = false;
    // The file goes away after the "counted 0" call and before the walk, so the walk does not meet
    // it.
    view.AfterCount = [&] { std::filesystem::remove(folder.Path() / "top.txt"); };
    const TDirectoryHashingOutcome outcome = Run(options);
    // There is no "counting" call, and the total stays 0. Rows are made as the walk goes on, so
    // the grid ends with three rows of files and no empty one.
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"counted 0", "row 1", "row 2", "row 3"}));
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"a.doc", "b.pdf", "empty.doc"}));
    EXPECT_EQ(grid.Cell(kFilesHashValue, 1), kAbcSha1);
    // A file gone before the walk reached it was never promised a row.
    EXPECT_FALSE(outcome.Progress.HasFailures());
    EXPECT_EQ(outcome.Progress.TotalFilesFound, 0);
}

// A view that keeps the texts of each row as it is told, whatever the grid does with it later.
class RowTextsView final : public RecordingView {
public:
    // The view keeps a reference to the grid, so the grid has to outlive the view and the copies
    // made of it.
    explicit RowTextsView(const TStringGrid& grid) : grid_(grid) {}
    std::vector<std::vector<std::string>> Rows;
    // The texts are copied at the moment of the call. Without rows kept, the next file overwrites
    // row one, and reading the grid after the run would show just the last file.
    void FileHashed(int row, const TDirectoryHashingProgress& progress) override {
        RecordingView::FileHashed(row, progress);
        std::vector<std::string> cells;
        // Walks the columns by number, which takes them to follow one another from the row number
        // to the size. The row's tag is added as a last text so that it is compared too.
        for (int col = kFilesRowNumber; col <= kFilesSize; ++col)
            cells.push_back(grid_.Cell(col, row));
        cells.push_back(std::to_string(grid_.RowTag(row)));
        Rows.push_back(cells);
    }

private:
    const TStringGrid& grid_;
};

TEST_F(DirectoryHashingRunTest, RowsNotKeptAreToldInRowOneWithTheTextsOfTheRowsKept) {
    // Does the same run into the grid it is given and returns the view with what it was told. The
    // grids are made outside, since the returned view still refers to its grid.
    const auto runWith = [&](bool keepRows, TStringGrid& into) {
        RowTextsView told(into);
        TDirectoryHashingOptions options;
        options.Folder = folder.Path().string();
        options.KeepRows = keepRows;
        // A file gone between the count and the walk: its row, which has no size, comes last.
        told.AfterCount = [&] { std::filesystem::remove(folder.Path() / "sub" / "a.doc"); };
        // The run before this one removed the file after its count, so it is written again to give
        // both runs the same tree.
        folder.Write("sub/a.doc", "abc");
        RunDirectoryHashing(options, into, told);
        return told;
    };
    TStringGrid kept = NewFilesGrid();
    const RowTextsView keeping = runWith(true, kept);
    TStringGrid notKept = NewFilesGrid();
    const RowTextsView notKeeping = runWith(false, notKept);

    ASSERT_EQ(kept.RowCount(), 5);
    // The file that went missing has its row after those the walk filled, so a.doc, second in the
    // walk, is in row 4.
    EXPECT_EQ(kept.Cell(kFilesHashValue, 4),
              "\"" + Below("sub/a.doc") + "\" was counted but was gone before it could be read");
    // The titles and the single row that was used again for each file.
    EXPECT_EQ(notKept.RowCount(), 2);
    EXPECT_EQ(notKeeping.Rows, keeping.Rows);
    EXPECT_EQ(notKeeping.Calls,
              (std::vector<std::string>{"counting", "counted 4", "row 1", "row 1", "row 1", "row 1"}));
    // The first text of a row is its number as shown. It counts 1 to 4, and since the two runs
    // gave equal texts it does so as well where the grid's own row stayed 1. The list starts at 0,
    // hence the row less one.
    for (int row = 1; row < kept.RowCount(); ++row)
        EXPECT_EQ(keeping.Rows[static_cast<std::size_t>(row - 1)][0], std::to_string(row));
}

TEST_F(DirectoryHashingRunTest, SizesTakeTheDecimalSeparatorTheRunIsGiven) {
    // 1536 bytes are 1.5 times 1024, a size with one decimal, so the separator has something to
    // show.
    folder.Write("sub/kibi.bin", std::string(1536, 'k'));
    TDirectoryHashingOptions options;
    options.DecimalSeparator = ",";
    Run(options);
    // The separator appears in the rounded size alone; the number of bytes has none.
    EXPECT_EQ(grid.Cell(kFilesSize, RowOf(grid, "kibi.bin")), "1536 bytes (1,5 KiB)");
}

TEST_F(DirectoryHashingRunTest, HiddenFoldersAreEnteredOnlyWhenAsked) {
    TDirectoryHashingOptions options;
    // The hidden file is left out of the count as well as of the hashing. The second run goes into
    // the same grid with the same view and finds five files, which leaves the counter at 6.
    EXPECT_EQ(Run(options).Progress.TotalFilesFound, 4);
    options.HiddenFolders = true;
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_EQ(outcome.Progress.TotalFilesFound, 5);
    EXPECT_EQ(outcome.Progress.FileCounter, 6);
    EXPECT_NE(RowOf(grid, "secret.txt"), 0);
}

TEST_F(DirectoryHashingRunTest, IgnoringSubdirectoriesCountsAndHashesTheTopFolderOnly) {
    TDirectoryHashingOptions options;
    options.IgnoreSubdirectories = true;
    Run(options);
    // Exactly one row shows that the count kept to the top folder too. Had it counted the whole
    // tree, empty rows would follow, as they do with type masks.
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt"}));
}

TEST_F(DirectoryHashingRunTest, TypeMasksLimitTheHashingButNotTheCount) {
    TDirectoryHashingOptions options;
    options.UseTypeMasks = true;
    // The masks are parted by semicolons and compared without regard to case: "*.PDF" takes b.pdf.
    // The semicolon at the end adds nothing, as top.txt is still left out.
    options.TypeMasks = "*.doc;*.PDF;";
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_EQ(outcome.Progress.TotalFilesFound, 4);
    // The count made four rows and the masks let three files through, so the last row stays empty
    // with a tag of its own, and the percentage ends at 3 of 4.
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"a.doc", "b.pdf", "empty.doc", ""}));
    EXPECT_EQ(grid.RowTag(4), kRowWithoutDigest);
    EXPECT_EQ(view.Percentages.back(), "75%");
    // Counted and not hashed is not the same as counted and gone.
    EXPECT_FALSE(outcome.Progress.HasFailures());
}

// A stop during the count ends the run before the grid has a row: nothing to hash, nothing
// empty to show.
TEST_F(DirectoryHashingRunTest, StopWhileCountingEndsTheRunBeforeAnyRow) {
    std::vector<int> told;
    view.CountingFile = [&](int files) { told.push_back(files); };
    // Asks for the stop as soon as the count has told of two files. The check of the numbers below
    // then shows that a third was not counted.
    view.Stop = [&](int) { return told.size() == 2; };
    const TDirectoryHashingOutcome outcome = Run({});
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_TRUE(outcome.StoppedCounting);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(view.HandedOut, 0);
    // The run ended inside the count, so even the "counted" call is missing.
    EXPECT_EQ(view.Calls, std::vector<std::string>{"counting"});
}

// A stop lets the digest under way finish, and forgets the files handed out whose digests have
// not begun: one thread is busy with the first file while the next two are handed out, the stop
// comes at the fourth, and the first ends once the run waits for it.
TEST_F(DirectoryHashingRunTest, StopFinishesTheDigestUnderWayAndBeginsNoOther) {
    // One lock guards the three flags that tie the walk and the digest's thread together: the
    // first digest has begun, the stop was asked for, and the run waits for a file after that.
    // They fix the order of events without any sleeping.
    std::mutex mutex;
    std::condition_variable changed;
    bool firstBegun = false, stopAsked = false, waitedFor = false;
    std::vector<std::string> begun;
    TDirectoryHashingOptions options;
    options.Work = DigestAfter([&](const std::filesystem::path& file) {
        std::unique_lock lock(mutex);
        begun.push_back(file.filename().string());
        firstBegun = true;
        changed.notify_all();
        // Holds the first digest open until the run waits for it after the stop. It is thus surely
        // under way when the stop comes, and has to be finished and not dropped.
        changed.wait(lock, [&] { return waitedFor; });
    });
    view.WaitingFor = [&](const std::string&) {
        const std::lock_guard lock(mutex);
        // A wait before the stop does not let the digest go; the flag is set just when the stop
        // was already asked for.
        waitedFor = stopAsked;
        changed.notify_all();
    };
    // With a single thread, the second and third files must stay in the queue behind the first, so
    // neither can have begun when the stop comes.
    options.Work.Jobs = 1;
    view.HandingOut = [&](int handedOut) {
        std::unique_lock lock(mutex);
        // The walk pauses at the second file until the first digest has begun. Otherwise the stop
        // could overtake it, and the first file would be forgotten like the others.
        if (handedOut == 2)
            changed.wait(lock, [&] { return firstBegun; });
    };
    view.Stop = [&](int handedOut) {
        const std::lock_guard lock(mutex);
        // Once asked for, the stop stays asked for. Three files have been handed out by then, and
        // the fourth is not.
        stopAsked = stopAsked || handedOut >= 3;
        changed.notify_all();
        return stopAsked;
    };
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(begun, (std::vector<std::string>{"top.txt"}));
    // The count had made four rows. The finished digest filled the first, and the files that were
    // forgotten left theirs empty. The counter stands at 2, the row that would have been next.
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt", "", "", ""}));
    EXPECT_EQ(grid.Cell(kFilesHashValue, 1), kTopSha1);
    EXPECT_EQ(outcome.Progress.FileCounter, 2);
    // The files not reached are no failures.
    EXPECT_FALSE(outcome.Progress.HasFailures());
}

// Whatever order the digests end in, a digest ended by the stop flag leaves no row, and neither
// does any file after it, done or not.
TEST_F(DirectoryHashingRunTest, DigestEndedByTheStopFlagLeavesItAndEveryLaterFileWithoutRows) {
    TDirectoryHashingOptions options;
    // The digest of the third file ends as if the stop flag had reached it, although no stop was
    // asked of the view. The run takes the exception as a stop and not as a failed file.
    options.Work = DigestAfter([](const std::filesystem::path& file) {
        if (file.filename() == "b.pdf")
            throw EStopped();
    });
    // With four threads, empty.doc can be done before b.pdf ends. It still gets no row, since rows
    // are filled in walk order and the order stops at b.pdf.
    options.Work.Jobs = 4;
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt", "a.doc", "", ""}));
    EXPECT_EQ(outcome.Progress.FileCounter, 3);
    EXPECT_EQ(outcome.Progress.FilesDigested, 2);
    EXPECT_FALSE(outcome.Progress.HasFailures());
}

TEST_F(DirectoryHashingRunTest, FileThatCannotBeReadGetsItsReasonAndAddsNoBytes) {
    TDirectoryHashingOptions options;
    options.Work = DigestAfter([](const std::filesystem::path& file) {
        if (file.filename() == "a.doc")
            std::filesystem::remove(file);
    });
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_EQ(outcome.Progress.FilesFailed, 1);
    // A row that tells of a failure counts as filled like any other, so the counter passes all
    // four.
    EXPECT_EQ(outcome.Progress.FileCounter, 5);
    const int row = RowOf(grid, "a.doc");
    EXPECT_EQ(grid.RowTag(row), kRowFailed);
    EXPECT_EQ(grid.Cell(kFilesHashValue, row),
              "System error, (OS Code 2): No such file or directory: \"" + Below("sub/a.doc") + "\"");
    // Gone before its digest: no size is known.
    EXPECT_EQ(grid.Cell(kFilesSize, row), "");
    // top.txt and b.pdf with 3 and 1 bytes; empty.doc adds 0, and the 3 bytes a.doc had at the
    // listing are left out.
    EXPECT_EQ(outcome.Progress.TotalBytesHashed, 3u + 1u);
}

TEST_F(DirectoryHashingRunTest, FolderThatCannotBeListedGetsARowThatSaysWhy) {
    // Removed once its parent is listed (a.doc is handed out), before the walk opens it: it
    // cannot be listed.
    view.HandingOut = [this](int handedOut) {
        if (handedOut == 2)
            std::filesystem::remove_all(folder.Path() / "sub" / "deeper");
    };
    const TDirectoryHashingOutcome outcome = Run({});
    EXPECT_EQ(outcome.Progress.FoldersFailed, 1);
    // Its files are no failures of their own: the folder's row says why they are missing.
    EXPECT_EQ(outcome.Progress.FilesFailed, 0);
    // The count found four files, so there are four rows. The folder's row takes the third,
    // without a file name, and the fourth stays empty because the two files below the folder share
    // that one reason.
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt", "a.doc", "", ""}));
    EXPECT_EQ(grid.Cell(kFilesPath, 3), Below("sub/deeper/"));
    EXPECT_EQ(grid.Cell(kFilesHashValue, 3),
              "Unable to list folder \"" + Below("sub/deeper/") + "\": No such file or directory");
    EXPECT_EQ(grid.RowTag(3), kRowFailed);
    EXPECT_EQ(grid.Cell(kFilesRowNumber, 3), "3");
}

// Root reads every folder; the test runs again as an unprivileged user (see tests/CMakeLists.txt).
TEST_F(DirectoryHashingRunTest, FolderThatCannotBeReadGetsARowThatSaysWhy) {
    std::filesystem::permissions(folder.Path() / "sub" / "deeper", std::filesystem::perms::none);
    std::error_code denied;
    // Tries to open the folder and skips the test if that works, since the run would then list the
    // folder as well.
    if (std::filesystem::directory_iterator(folder.Path() / "sub" / "deeper", denied); !denied)
        GTEST_SKIP() << "this user reads folders whatever their permissions (root does)";
    const TDirectoryHashingOutcome outcome = Run({});
    EXPECT_EQ(outcome.Progress.FoldersFailed, 1);
    // The count could not look into the folder either, so there are no empty rows for the files in
    // it: two files and the folder's own row.
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt", "a.doc", ""}));
    EXPECT_EQ(grid.Cell(kFilesHashValue, 3),
              "Unable to list folder \"" + Below("sub/deeper/") + "\": Permission denied");
}

TEST_F(DirectoryHashingRunTest, ChosenFolderThatCannotBeReadGetsARowThatSaysWhy) {
    // The right to execute without the right to read lets names in the folder be reached but not
    // listed, so the folder is still recognised as one and it is the listing that fails.
    std::filesystem::permissions(folder.Path() / "sub", std::filesystem::perms::owner_exec);
    std::error_code denied;
    if (std::filesystem::directory_iterator(folder.Path() / "sub", denied); !denied)
        GTEST_SKIP() << "this user reads folders whatever their permissions (root does)";
    TDirectoryHashingOptions options;
    options.Folder = (folder.Path() / "sub").string();
    const TDirectoryHashingOutcome outcome = RunDirectoryHashing(options, grid, view);
    EXPECT_EQ(outcome.Progress.FoldersFailed, 1);
    EXPECT_EQ(outcome.Progress.FilesDigested, 0);
    EXPECT_EQ(grid.Cell(kFilesHashValue, 1), "Unable to list folder \"" + Below("sub/") + "\": Permission denied");
}

TEST_F(DirectoryHashingRunTest, FileCountedButGoneBeforeItsFolderIsReadIsReported) {
    view.AfterCount = [this] { std::filesystem::remove(folder.Path() / "sub" / "deeper" / "b.pdf"); };
    const TDirectoryHashingOutcome outcome = Run({});
    EXPECT_EQ(outcome.Progress.FilesFailed, 1);
    // Files that were counted and not met are reported once the walk is over. So empty.doc moves
    // up to row 3 and b.pdf comes last, with its folder in the path column.
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt", "a.doc", "empty.doc", "b.pdf"}));
    EXPECT_EQ(grid.Cell(kFilesPath, 4), Below("sub/deeper/"));
    EXPECT_EQ(grid.Cell(kFilesHashValue, 4),
              "\"" + Below("sub/deeper/b.pdf") + "\" was counted but was gone before it could be read");
    EXPECT_EQ(grid.RowTag(4), kRowFailed);
}

// What a walk meets that is no regular file, and what its row says in place of a digest.
struct SkippedEntry {
    std::string Name;
    std::function<bool(const std::filesystem::path&)> Make; // false: it cannot be made here
    std::string Text;
};

std::vector<SkippedEntry> SkippedEntries() {
    // Makes a function that creates a link to `target`. The target is copied into it, because the
    // function is called after this one has returned.
    const auto link = [](const std::filesystem::path& target) {
        return [target](const std::filesystem::path& name) {
            std::filesystem::create_symlink(target, name);
            return true;
        };
    };
    // The makers for pipe and socket answer true through the comma operator, whatever the helper
    // returns. MakeBlockDevice is put in as it is, since its own answer says whether the device
    // could be made.
    return {{"pipe", [](const auto& name) { return MakeFifo(name), true; }, "not a regular file (FIFO)"},
            {"socket", [](const auto& name) { return MakeSocket(name), true; }, "not a regular file (socket)"},
            {"null", link("/dev/null"), "not a regular file (character device)"},
            {"zero", link("/dev/zero"), "not a regular file (character device)"},
            {"disk", MakeBlockDevice, "not a regular file (block device)"},
            {"link-to-disk", link("disk"), "not a regular file (block device)"}};
}

// No pipe is waited on (none has a writer) and no device is read: each gets a row with its kind,
// which is no failure.
TEST_F(DirectoryHashingRunTest, PipesSocketsAndDevicesGetARowAndAreNeverOpened) {
    const std::filesystem::path place = folder.Path() / "sub" / "deeper" / "deepest";
    std::vector<SkippedEntry> made;
    for (const SkippedEntry& entry : SkippedEntries())
        if (entry.Make(place / entry.Name))
            made.push_back(entry);
    if (made.size() < SkippedEntries().size())
        std::cout << "Without root no block device can be made: the devices' cases are left out.\n";
    // The digests run on threads of their own, so the set they add to is locked.
    std::mutex mutex;
    std::set<std::string> digested;
    TDirectoryHashingOptions options;
    options.Work = DigestAfter([&](const std::filesystem::path& file) {
        const std::lock_guard lock(mutex);
        digested.insert(file.filename().string());
    });
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_EQ(outcome.Progress.FilesSkipped, static_cast<int>(made.size()));
    EXPECT_EQ(outcome.Progress.FilesDigested, 4);
    EXPECT_FALSE(outcome.Progress.HasFailures());
    for (const SkippedEntry& entry : made) {
        const int row = RowOf(grid, entry.Name);
        ASSERT_NE(row, 0) << entry.Name;
        EXPECT_EQ(grid.Cell(kFilesHashValue, row), entry.Text) << entry.Name;
        EXPECT_EQ(grid.Cell(kFilesSize, row), "0 bytes ( bytes)") << entry.Name;
        EXPECT_EQ(grid.RowTag(row), kRowSpecialFile) << entry.Name;
        // The view must be told the same row number and text as the grid shows. The position in
        // the list of calls is left open, as it depends on the order the folder is listed in.
        const std::string told = "skipped row " + std::to_string(row) + ": " + entry.Text;
        EXPECT_NE(std::find(view.Calls.begin(), view.Calls.end(), told), view.Calls.end()) << told;
    }
    // The four regular files alone came to a digest; the other entries were sorted out before
    // that.
    EXPECT_EQ(digested, (std::set<std::string>{"top.txt", "a.doc", "b.pdf", "empty.doc"}));
}

// The listing found a file; what is there when its digest opens it is a pipe without a writer.
TEST_F(DirectoryHashingRunTest, PipePutInAListedFilesPlaceIsSkippedUnreadAsIfListed) {
    TDirectoryHashingOptions options;
    options.Work = DigestAfter([](const std::filesystem::path& file) {
        if (file.filename() == "b.pdf") {
            // Opening a pipe for reading normally waits for a writer, and this one has none. The
            // run has to notice the change of kind at the digest, or it would hang here.
            std::filesystem::remove(file);
            MakeFifo(file);
        }
    });
    const TDirectoryHashingOutcome outcome = Run(options);
    const int row = RowOf(grid, "b.pdf");
    ASSERT_NE(row, 0);
    EXPECT_EQ(grid.Cell(kFilesHashValue, row), "not a regular file (FIFO)");
    EXPECT_EQ(grid.RowTag(row), kRowSpecialFile);
    EXPECT_EQ(outcome.Progress.FilesSkipped, 1);
    // b.pdf counts as skipped and no longer as digested, which leaves three of the four files. It
    // is no failure either.
    EXPECT_EQ(outcome.Progress.FilesDigested, 3);
    EXPECT_FALSE(outcome.Progress.HasFailures());
}

TEST_F(DirectoryHashingRunTest, KernelFileReachedByALinkIsReadToItsEndAndItsRowSaysHowLong) {
    std::filesystem::create_symlink("/proc/self/mounts", folder.Path() / "sub" / "mounts");
    Run({});
    const int row = RowOf(grid, "mounts");
    ASSERT_NE(row, 0);
    EXPECT_EQ(grid.RowTag(row), kRowDigested);
    // The kernel gives the size of such a file as 0 although it has content, so the size alone
    // must not decide that a file is empty. Below, rfind from position 0 asks whether the text
    // begins with "0 bytes".
    EXPECT_NE(grid.Cell(kFilesHashValue, row), "NOT COMPUTED, ZERO BYTE FILE");
    // The listing says 0 bytes; the row tells the length that was digested.
    EXPECT_NE(grid.Cell(kFilesSize, row).rfind("0 bytes", 0), 0u) << grid.Cell(kFilesSize, row);
}

// Asked to go without a count or not, the run counts to refuse the report.
TEST_F(DirectoryHashingRunTest, ReportThatIsOneOfTheRunsFilesStopsTheRunBeforeHashing) {
    for (const bool countFirst : {true, false}) {
        std::error_code error;
        TDirectoryHashingOptions options;
        options.CountFirst = countFirst;
        // The file is named by its identity and not by its path, and the run has to recognise it
        // when it comes upon it in the tree.
        options.FilesNotToHash = {platform::FileFactsOf(folder.Path() / "sub" / "a.doc", error)->Identity};
        // The view is used for both rounds, so the calls of the round before are dropped first.
        view.Calls.clear();
        const TDirectoryHashingOutcome outcome = Run(options);
        EXPECT_EQ(outcome.RefusedFile, Below("sub/a.doc"));
        // "counting" is expected in both rounds, even with CountFirst off, because the files must
        // be looked through before the first is read. "counted" does not follow, since the run
        // ends at the refused file.
        EXPECT_EQ(view.Calls, std::vector<std::string>{"counting"});
        EXPECT_EQ(grid.RowCount(), 1);
    }
}

TEST_F(DirectoryHashingRunTest, NameThatIsNotUtf8IsHashedWithItsBytes) {
    folder.Write("sub/caf\xe9.txt", "abc");
    Run({});
    // The row is found by the same bytes the file was written with, and the digest shows that the
    // file could be opened under that name.
    EXPECT_EQ(grid.Cell(kFilesHashValue, RowOf(grid, "caf\xe9.txt")), kAbcSha1);
}

TEST_F(DirectoryHashingRunTest, FolderThatIsNotOneIsRefusedBeforeCounting) {
    TDirectoryHashingOptions options;
    // An existing file is given as the folder, then a path that does not exist. Each has its own
    // error, so a caller can tell the two apart.
    options.Folder = (folder.Path() / "top.txt").string();
    TDirectoryHashingOutcome outcome = RunDirectoryHashing(options, grid, view);
    EXPECT_FALSE(outcome.FolderValid);
    EXPECT_EQ(outcome.FolderError, std::errc::not_a_directory);
    options.Folder = (folder.Path() / "missing").string();
    outcome = RunDirectoryHashing(options, grid, view);
    EXPECT_EQ(outcome.FolderError, std::errc::no_such_file_or_directory);
    // Neither run got as far as telling the view anything, and the grid still has its titles
    // alone.
    EXPECT_TRUE(view.Calls.empty());
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST_F(DirectoryHashingRunTest, EmptyFolderLeavesTheTitleRowOnly) {
    TempFolder empty;
    TDirectoryHashingOptions options;
    options.Folder = empty.Path().string();
    const TDirectoryHashingOutcome outcome = RunDirectoryHashing(options, grid, view);
    // An empty folder is a proper choice, unlike one that is missing: the run is valid and has
    // nothing to do.
    EXPECT_TRUE(outcome.FolderValid);
    EXPECT_EQ(outcome.Progress.TotalFilesFound, 0);
    EXPECT_EQ(grid.RowCount(), 1);
}

struct Percentage {
    int FileCounter;
    int TotalFilesFound;
    std::string_view Text;
};

class PercentageTest : public testing::TestWithParam<Percentage> {};

// The share is cut off and not rounded: 2 of 3 is 66.67 and shows as "66%". It is held at 100, so
// 5 of 4 shows "100%". A total of 0, as in a run without a count, also gives "100%" and no
// division by zero.
TEST_P(PercentageTest, IsTheShareOfTheCountRoundedDown) {
    TDirectoryHashingProgress progress;
    progress.FileCounter = GetParam().FileCounter;
    progress.TotalFilesFound = GetParam().TotalFilesFound;
    EXPECT_EQ(progress.PercentageText(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Counts, PercentageTest,
                         testing::Values(Percentage{1, 4, "25%"}, Percentage{3, 4, "75%"}, Percentage{1, 3, "33%"},
                                         Percentage{2, 3, "66%"}, Percentage{3, 3, "100%"},
                                         // Files that appeared after the count never take it past 100%.
                                         Percentage{5, 4, "100%"}, Percentage{1, 0, "100%"},
                                         Percentage{30000, 40000, "75%"}));

struct FailuresCase {
    int Files;
    int Folders;
    std::string_view Message;
};

class FailuresMessageTest : public testing::TestWithParam<FailuresCase> {};

// Files and folders each have their own singular and plural. The ending goes by both together: one
// failure in all says "its row", while one file and one folder make two rows and say "each row".
// Without failures the message is empty.
TEST_P(FailuresMessageTest, CountsFilesAndFoldersApart) {
    TDirectoryHashingProgress progress;
    progress.FilesFailed = GetParam().Files;
    progress.FoldersFailed = GetParam().Folders;
    EXPECT_EQ(FailuresMessage(progress), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FailuresMessageTest,
    testing::Values(FailuresCase{0, 0, ""},
                    FailuresCase{1, 0, "1 file could not be digested; the Hash Value column of its row says why."},
                    FailuresCase{3, 0, "3 files could not be digested; the Hash Value column of each row says why."},
                    FailuresCase{0, 1, "1 folder could not be listed; the Hash Value column of its row says why."},
                    FailuresCase{1, 1,
                                 "1 file could not be digested and 1 folder could not be listed; the Hash "
                                 "Value column of each row says why."},
                    FailuresCase{2, 2,
                                 "2 files could not be digested and 2 folders could not be listed; the Hash "
                                 "Value column of each row says why."}));

} // namespace
} // namespace pondmark::test
