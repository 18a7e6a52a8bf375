// However many files are digested at once, the folder runs give what one at a time gives: the
// same rows in the same order, the same logs and the same duplicates.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "format/csv_export.h"
#include "format/files_html_page.h"
#include "reports/report_files.h"
#include "runs/compare/directory_comparison.h"
#include "runs/files/directory_hashing_run.h"
#include "runs/files/duplicates.h"
#include "runs/files/files_grid.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// Keeps the order the rows came in.
class RowOrderView : public TDirectoryHashingView {
public:
    std::vector<int> Rows;

    void CountingStarted() override {}
    void Counting(int) override {}
    void Counted(const TDirectoryHashingProgress&) override {}
    HashAlgorithm Algorithm() override { return HashAlgorithm::SHA256; }
    void Waiting(const std::string&) override {}
    void FileHashed(int row, const TDirectoryHashingProgress&) override { Rows.push_back(row); }
    void FileSkipped(int row, platform::TFileKind, const TDirectoryHashingProgress&) override { Rows.push_back(row); }
    bool StopRequested() override { return false; }
};

// A tree to digest: Make fills an empty folder, and Masks, when not empty, is the list of type
// masks, split at ';', that the run is given.
struct TreeCase {
    const char* Name;
    std::function<void(const TempFolder&)> Make;
    std::string Masks; // none: every file
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the tree's name and not
// the raw bytes of the struct.
void PrintTo(const TreeCase& tree, std::ostream* out) {
    *out << tree.Name;
}

std::string Numbered(std::string_view name, int number) {
    return std::string(name).append(std::to_string(number));
}

// The length repeats after 700 files and the letter after 7, and 7 divides 700, so files 700 apart
// hold the same bytes: f0, f700 and f1400 are each a single "a".
void ManySmallFiles(const TempFolder& folder) {
    for (int i = 0; i < 2000; ++i) {
        // 13 and 3 share no factor, so the files spread over 39 inner folders: f0 goes to d0/e0,
        // f14 to d1/e2, and f39 is back in d0/e0.
        const fs::path sub = fs::path(Numbered("d", i % 13)) / Numbered("e", i % 3);
        fs::create_directories(folder.Path() / sub);
        // Every seventh file holds what another holds: duplicates.
        folder.Write((sub / Numbered("f", i)).string(), std::string(1 + i % 700, char('a' + i % 7)));
    }
}

// The huge files are 41943040, 41943041 and 41943042 bytes long, so no two share a length; the
// small ones hold "0" to "49", so no two share their text.
void AFewHugeFiles(const TempFolder& folder) {
    for (int i = 0; i < 3; ++i)
        folder.WriteSparse(Numbered("huge", i), (40u << 20) + static_cast<unsigned>(i));
    for (int i = 0; i < 50; ++i)
        folder.Write(Numbered("small", i), std::to_string(i));
}

// Files that get no digest, each with its own row: empty files, a link to nothing (it cannot be
// opened), a pipe (never opened), and a folder's files beside them.
void FilesWithoutDigests(const TempFolder& folder) {
    for (int i = 0; i < 40; ++i)
        folder.Write(Numbered("empty", i), "");
    // The target is relative to the link's own folder, where nothing named "nowhere" is made.
    fs::create_symlink("nowhere", folder.Path() / "dangling");
    MakeFifo(folder.Path() / "pipe");
    fs::create_directory(folder.Path() / "sub");
    // sub/full0 gets no bytes and is one more empty file; the others hold 1 to 39 bytes.
    for (int i = 0; i < 40; ++i)
        folder.Write(Numbered("sub/full", i), std::string(i, 'x'));
}

// In UTF-8 the byte E9 must be followed by continuation bytes, but here a digit follows, and FF
// occurs in no sequence. The file system has to accept such bytes in a name.
void NamesThatAreNotUtf8(const TempFolder& folder) {
    for (int i = 0; i < 100; ++i)
        folder.Write(Numbered("caf\xe9", i) + "\xff", std::to_string(i * i));
}

class ParallelFilesRunTest : public testing::TestWithParam<TreeCase> {
protected:
    struct TRun {
        TStringGrid Grid = NewFilesGrid();
        std::vector<int> Rows;
        std::vector<TDuplicate> Duplicates;
        std::string Csv, Html;
    };

    // Digests the tree with the given number of jobs into a new grid. Duplicates are marked before
    // the logs are saved, so both logs are written from the grid as MarkDuplicates leaves it.
    TRun Run(int jobs) {
        TRun run;
        TDirectoryHashingOptions options;
        options.Folder = tree.Path().string();
        options.UseTypeMasks = !GetParam().Masks.empty();
        options.TypeMasks = GetParam().Masks;
        options.Work.Jobs = jobs;
        RowOrderView view;
        RunDirectoryHashing(options, run.Grid, view);
        run.Rows = view.Rows;
        run.Duplicates = MarkDuplicates(run.Grid);
        // The job count is part of the name, so runs do not write over each other's logs:
        // log1.csv, log8.csv.
        const fs::path csv = logs.Path() / (Numbered("log", jobs) + ".csv");
        const fs::path html = logs.Path() / (Numbered("log", jobs) + ".html");
        // The moment is a fixed text, as a real clock would make the logs of two runs differ.
        SaveOutputAsCSV(csv, run.Grid, "20/12/2026 09:05:07");
        SaveFilesHtmlLog(html, run.Grid, "20/12/2026 09:05:07", tree.Path().string());
        run.Csv = FileBytes(csv);
        run.Html = FileBytes(html);
        return run;
    }

    // The logs have a folder of their own: written into the tree, those of the first run would be
    // digested by the next.
    TempFolder tree, logs;
};

// The run with one job is the reference. The tree is made once, before it, and the runs with 2, 8
// and 0 jobs read the same files.
TEST_P(ParallelFilesRunTest, GivesWhatOneFileAtATimeGives) {
    GetParam().Make(tree);
    const TRun one = Run(1);
    // Without enough rows the comparisons below could pass on runs that digested next to nothing.
    ASSERT_GT(one.Rows.size(), 10u);
    // Rows come one after the other from the first (the masks' count leaves rows empty after them).
    std::vector<int> inOrder(one.Rows.size());
    // File rows are numbered from 1, so three files would give 1, 2, 3.
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = static_cast<int>(i) + 1;
    EXPECT_EQ(one.Rows, inOrder);
    for (int jobs : {2, 8, 0}) {
        const TRun many = Run(jobs);
        EXPECT_EQ(many.Rows, inOrder) << jobs << " jobs";
        // This one ends the test when it fails, because the loops below index both grids by the
        // row count of the first.
        ASSERT_EQ(many.Grid.RowCount(), one.Grid.RowCount()) << jobs << " jobs";
        for (int row = 0; row < one.Grid.RowCount(); ++row) {
            EXPECT_EQ(many.Grid.RowTag(row), one.Grid.RowTag(row)) << jobs << " jobs, row " << row;
            for (int col = 0; col < one.Grid.ColCount(); ++col)
                ASSERT_EQ(many.Grid.Cell(col, row), one.Grid.Cell(col, row)) << jobs << " jobs, row " << row;
        }
        EXPECT_EQ(many.Duplicates.size(), one.Duplicates.size()) << jobs << " jobs";
        // Compared as a plain truth value, so a failure does not print two whole logs.
        EXPECT_TRUE(many.Csv == one.Csv) << jobs << " jobs";
        EXPECT_TRUE(many.Html == one.Html) << jobs << " jobs";
    }
}

// The last case takes the first tree again with masks: f10 and f27 match, f2 does not.
INSTANTIATE_TEST_SUITE_P(Trees, ParallelFilesRunTest,
                         testing::Values(TreeCase{"many small files", ManySmallFiles, ""},
                                         TreeCase{"a few huge files", AFewHugeFiles, ""},
                                         TreeCase{"files without digests", FilesWithoutDigests, ""},
                                         TreeCase{"names that are not UTF-8", NamesThatAreNotUtf8, ""},
                                         TreeCase{"masks", ManySmallFiles, "f1*;*7"}));

// Compare Directories: the grids, the verdict and the report are those of one file at a time.
TEST(ParallelComparisonTest, GivesWhatOneFileAtATimeGives) {
    // Both folders start out equal. Then f0, which the loop put in d0/e0, gets another text in b,
    // and b has one file more, so contents and counts both differ.
    TempFolder a, b;
    ManySmallFiles(a);
    ManySmallFiles(b);
    b.Write("d0/e0/f0", "changed");
    b.Write("d1/extra", "extra");
    struct TView : TDirectoryComparisonView {
        void Status(const std::string&) override {}
        void FolderListed(TComparedSide) override {}
        HashAlgorithm Algorithm() override { return HashAlgorithm::MD5; }
        void Waiting(const std::string&) override {}
        void FileHashed(TComparedSide, int) override {}
        void FileSkipped(TComparedSide, int, platform::TFileKind) override {}
        void FolderHashed(TComparedSide, int) override {}
    } view;
    // Both job counts go through the same call; the caller passes the grids, so those of both runs
    // are still there to compare at the end.
    const auto compare = [&](int jobs, TStringGrid& gridA, TStringGrid& gridB) {
        TDigestWork work;
        work.Jobs = jobs;
        return RunDirectoryComparison(a.Path().string(), b.Path().string(), {}, gridA, gridB, view, work);
    };
    TStringGrid oneA = NewComparisonGrid(TComparedSide::A), oneB = NewComparisonGrid(TComparedSide::B);
    const TDirectoryComparisonOutcome one = compare(1, oneA, oneB);
    // Fixing the reference verdict keeps the test from passing on two runs that fail alike.
    EXPECT_EQ(one.Verdict, "MIS-MATCH! File counts are different.");
    TStringGrid manyA = NewComparisonGrid(TComparedSide::A), manyB = NewComparisonGrid(TComparedSide::B);
    const TDirectoryComparisonOutcome many = compare(8, manyA, manyB);
    EXPECT_EQ(many.Verdict, one.Verdict);
    EXPECT_EQ(many.Report, one.Report);
    EXPECT_EQ(many.Message, one.Message);
    // Pairs of pointers, so the grids are compared in place, side A and then side B.
    for (const auto& [manyGrid, oneGrid] : {std::pair<TStringGrid*, TStringGrid*>{&manyA, &oneA}, {&manyB, &oneB}}) {
        ASSERT_EQ(manyGrid->RowCount(), oneGrid->RowCount());
        for (int row = 0; row < oneGrid->RowCount(); ++row)
            for (int col = 0; col < oneGrid->ColCount(); ++col)
                ASSERT_EQ(manyGrid->Cell(col, row), oneGrid->Cell(col, row)) << row;
    }
}

} // namespace
} // namespace pondmark::test
