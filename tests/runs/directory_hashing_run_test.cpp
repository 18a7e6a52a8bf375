// The FileS run without windows: count, rows in walk order, masks, stop and unreadable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "format/byte_size.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "runs/directory_hashing_run.h"
#include "runs/files_grid.h"
#include "search/file_searcher.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// Digests with SHA-1 and keeps what the run told it.
class RecordingView : public TDirectoryHashingView {
public:
    std::vector<std::string> Calls;
    std::vector<std::string> Percentages;
    std::function<bool(int hashed)> Stop = [](int) { return false; };
    std::function<void(const std::filesystem::path&)> BeforeDigest = [](const std::filesystem::path&) {};
    int Hashed = 0;

    void CountingStarted() override { Calls.push_back("counting"); }
    void Counted(const TDirectoryHashingProgress& progress) override {
        Calls.push_back("counted " + std::to_string(progress.TotalFilesFound));
    }
    void HashingFile(const std::string& fullName) override { Calls.push_back("hashing " + fullName); }
    std::string Digest(const std::filesystem::path& file, std::int64_t) override {
        BeforeDigest(file);
        return FileDigestText(file, HashAlgorithm::SHA1);
    }
    void FileHashed(int, const TDirectoryHashingProgress& progress) override {
        ++Hashed;
        Percentages.push_back(progress.PercentageText());
    }
    void FileDone() override {}
    bool StopRequested() override { return Stop(Hashed); }
};

std::vector<std::string> Column(const TStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.push_back(grid.Cell(col, row));
    return cells;
}

class DirectoryHashingRunTest : public testing::Test {
protected:
    DirectoryHashingRunTest() {
        folder.Write("top.txt", "top");
        std::filesystem::create_directories(folder.Path() / "sub" / "deeper");
        folder.Write("sub/a.doc", "abc");
        folder.Write("sub/deeper/b.pdf", "b");
        folder.Write("sub/empty.doc", "");
        std::filesystem::create_directory(folder.Path() / ".hidden");
        folder.Write(".hidden/secret.txt", "s");
    }

    TDirectoryHashingOutcome Run(TDirectoryHashingOptions options) {
        options.Folder = folder.Path().string();
        return RunDirectoryHashing(options, grid, view);
    }

    TempFolder folder;
    TStringGrid grid = NewFilesGrid();
    RecordingView view;
};

TEST_F(DirectoryHashingRunTest, HashesEveryFileInWalkOrderIntoItsRow) {
    const TDirectoryHashingOutcome outcome = Run({});
    ASSERT_TRUE(outcome.FolderValid);
    const std::vector<std::string> walked = FindAllFiles(folder.Path().string(), "*", true);
    ASSERT_EQ(walked.size(), 4u);
    ASSERT_EQ(grid.RowCount(), 5);
    for (int row = 1; row <= 4; ++row) {
        const std::filesystem::path file = walked[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(grid.Cell(kFilesRowNumber, row), std::to_string(row));
        EXPECT_EQ(grid.Cell(kFilesFileName, row), file.filename().string());
        EXPECT_EQ(grid.Cell(kFilesPath, row) + grid.Cell(kFilesFileName, row), file.string());
        EXPECT_EQ(grid.Cell(kFilesHashValue, row), UpperCaseAscii(FileDigestText(file, HashAlgorithm::SHA1)));
        const auto size = std::filesystem::file_size(file);
        EXPECT_EQ(grid.Cell(kFilesSize, row), std::to_string(size) + " bytes (" + FormatByteSize(size) + ")");
        EXPECT_EQ(grid.RowTag(row), kRowDigested);
    }
    EXPECT_EQ(view.Calls.front(), "counting");
    EXPECT_EQ(view.Calls[1], "counted 4");
    EXPECT_EQ(outcome.Progress.FileCounter, 5);
    EXPECT_EQ(outcome.Progress.TotalBytesHashed, 3u + 3u + 1u);
    EXPECT_EQ(view.Percentages, (std::vector<std::string>{"25%", "50%", "75%", "100%"}));
}

TEST_F(DirectoryHashingRunTest, ZeroByteFileIsNotComputedAndItsSizeBeginsWithZero) {
    Run({});
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(kFilesFileName, row) == "empty.doc") {
            EXPECT_EQ(grid.Cell(kFilesHashValue, row), "NOT COMPUTED, ZERO BYTE FILE");
            EXPECT_EQ(grid.Cell(kFilesSize, row).rfind("0 bytes ", 0), 0u);
            return;
        }
    FAIL() << "no row for empty.doc";
}

TEST_F(DirectoryHashingRunTest, HiddenFoldersAreEnteredOnlyWhenAsked) {
    TDirectoryHashingOptions options;
    EXPECT_EQ(Run(options).Progress.TotalFilesFound, 4);
    options.HiddenFolders = true;
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_EQ(outcome.Progress.TotalFilesFound, 5);
    EXPECT_EQ(outcome.Progress.FileCounter, 6);
}

TEST_F(DirectoryHashingRunTest, IgnoringSubdirectoriesCountsAndHashesTheTopFolderOnly) {
    TDirectoryHashingOptions options;
    options.IgnoreSubdirectories = true;
    Run(options);
    EXPECT_EQ(Column(grid, kFilesFileName), (std::vector<std::string>{"top.txt"}));
}

TEST_F(DirectoryHashingRunTest, TypeMasksLimitTheHashingButNotTheCount) {
    TDirectoryHashingOptions options;
    options.UseTypeMasks = true;
    options.TypeMasks = "*.doc;*.PDF;";
    const TDirectoryHashingOutcome outcome = Run(options);
    EXPECT_EQ(outcome.Progress.TotalFilesFound, 4);
    const std::vector<std::string> names = Column(grid, kFilesFileName);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 3),
              (std::set<std::string>{"a.doc", "b.pdf", "empty.doc"}));
    EXPECT_EQ(names[3], "");
    EXPECT_EQ(grid.RowTag(4), kRowWithoutDigest);
    EXPECT_EQ(view.Percentages.back(), "75%");
}

TEST_F(DirectoryHashingRunTest, StopLeavesTheRemainingFilesWithoutRows) {
    view.Stop = [](int hashed) { return hashed >= 2; };
    const TDirectoryHashingOutcome outcome = Run({});
    EXPECT_EQ(outcome.Progress.FileCounter, 3);
    const std::vector<std::string> names = Column(grid, kFilesFileName);
    EXPECT_NE(names[1], "");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(names[3], "");
}

TEST_F(DirectoryHashingRunTest, FileThatCannotBeReadGetsItsReasonAndTheRunGoesOn) {
    view.BeforeDigest = [this](const std::filesystem::path& file) {
        if (file.filename() == "a.doc")
            std::filesystem::remove(file);
    };
    const TDirectoryHashingOutcome outcome = Run({});
    EXPECT_EQ(outcome.Progress.FilesFailed, 1);
    EXPECT_EQ(outcome.Progress.FileCounter, 5);
    for (int row = 1; row < grid.RowCount(); ++row) {
        const bool failed = grid.Cell(kFilesFileName, row) == "a.doc";
        EXPECT_EQ(grid.RowTag(row), failed ? kRowWithoutDigest : kRowDigested);
        if (failed) {
            EXPECT_NE(grid.Cell(kFilesHashValue, row).find("a.doc"), std::string::npos) << grid.Cell(kFilesHashValue, row);
        }
    }
}

TEST_F(DirectoryHashingRunTest, NameThatIsNotUtf8IsHashedWithItsBytes) {
    folder.Write("sub/caf\xe9.txt", "abc");
    Run({});
    const std::vector<std::string> names = Column(grid, kFilesFileName);
    EXPECT_NE(std::find(names.begin(), names.end(), "caf\xe9.txt"), names.end());
}

TEST_F(DirectoryHashingRunTest, FolderThatIsNotOneIsRefusedBeforeCounting) {
    TDirectoryHashingOptions options;
    options.Folder = (folder.Path() / "top.txt").string();
    TDirectoryHashingOutcome outcome = RunDirectoryHashing(options, grid, view);
    EXPECT_FALSE(outcome.FolderValid);
    EXPECT_EQ(outcome.FolderError, std::errc::not_a_directory);
    options.Folder = (folder.Path() / "missing").string();
    outcome = RunDirectoryHashing(options, grid, view);
    EXPECT_EQ(outcome.FolderError, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(view.Calls.empty());
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST_F(DirectoryHashingRunTest, EmptyFolderLeavesTheTitleRowOnly) {
    TempFolder empty;
    TDirectoryHashingOptions options;
    options.Folder = empty.Path().string();
    const TDirectoryHashingOutcome outcome = RunDirectoryHashing(options, grid, view);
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

} // namespace
} // namespace pondmark::test
