/*
 * Runs the comparison of two folders and prints it as it goes. The command reads its arguments
 * first, then hands the two grids and a view to RunDirectoryComparison; the run calls the view
 * back for each listing, file and folder, and the view reads the row from the grid, prints it and
 * passes it to the logs. Grids, logs, progress and read counter are shared by reference between
 * command and view. Once the run has ended, the command prints the verdict and finishes the logs,
 * which need it.
 */
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/report_checks.h"
#include "cli/terminal_progress.h"
#include "format/date_time_text.h"
#include "hash/file_kinds.h"
#include "platform/path_text.h"
#include "reports/comparison_logs.h"
#include "runs/compare/directory_comparison.h"

namespace pondmark::cli {
namespace {

// Prints each file's digest as it is hashed, A's files then B's, and names on standard error
// each file skipped unread, with a progress line where it is shown; each row goes on into the
// logs as it comes.
class TConsoleComparisonView final : public TDirectoryComparisonView {
public:
    // Keeps references to all but the algorithm, so what it is given must outlive it; the command
    // declares the view after the objects it uses.
    TConsoleComparisonView(HashAlgorithm algorithm, const TStringGrid& gridA, const TStringGrid& gridB,
                           TComparisonLogs& logs, TTerminalProgress& progress, const TReadCounter& reads,
                           std::ostream& out, std::ostream& err)
        : algorithm_(algorithm), gridA_(gridA), gridB_(gridB), logs_(logs), progress_(progress), reads_(reads),
          out_(out), err_(err) {}

    void Status(const std::string&) override {}
    void FolderListed(TComparedSide) override {}
    void FilesListed(TComparedSide side, int files) override {
        // Both sides add to one total for the progress line, while each side's own count is kept
        // for the logs.
        listed_ += static_cast<std::uint64_t>(files);
        (side == TComparedSide::A ? rowsOfA_ : rowsOfB_) = files;
    }
    HashAlgorithm Algorithm() override { return algorithm_; }
    void Waiting(const std::string&) override { Update(); }
    void FileHashed(TComparedSide side, int row) override {
        const TStringGrid& grid = Grid(side);
        progress_.BeforeOutput();
        out_ << DigestLine(grid.Cell(kComparedHashValue, row), grid.Cell(kComparedName, row)) << '\n';
        Told(side, row);
    }
    void FileSkipped(TComparedSide side, int row, platform::TFileKind kind) override {
        progress_.BeforeError();
        // Flushed so that, where both streams go to one place, the digest lines already written
        // come before this message.
        out_.flush();
        ReportError(err_, SkippedFileMessage(kind, Grid(side).Cell(kComparedName, row)));
        Told(side, row);
    }
    void FolderHashed(TComparedSide side, int) override {
        // Only A's end is passed on here; B's row count reaches the logs through RowsOfB and
        // Finish, together with the verdict.
        if (side == TComparedSide::A)
            logs_.EndOfA(rowsOfA_);
    }

    int RowsOfB() const { return rowsOfB_; }

private:
    const TStringGrid& Grid(TComparedSide side) const { return side == TComparedSide::A ? gridA_ : gridB_; }
    // Hands the row on while the grid still holds it, then counts the file as done; skipped files
    // come here too, so they move the progress line on as digested ones do.
    void Told(TComparedSide side, int row) {
        if (side == TComparedSide::A)
            logs_.RowOfA(gridA_, row);
        else
            logs_.RowOfB(gridB_, row);
        ++done_;
        Update();
    }
    // Both folders are listed before a file of either is digested.
    void Update() {
        progress_.Update([&] { return TProgressFigures{done_, listed_, reads_.Bytes(), std::nullopt}; });
    }

    HashAlgorithm algorithm_;
    const TStringGrid& gridA_;
    const TStringGrid& gridB_;
    TComparisonLogs& logs_;
    TTerminalProgress& progress_;
    const TReadCounter& reads_;
    std::ostream& out_;
    std::ostream& err_;
    std::uint64_t listed_ = 0;
    std::uint64_t done_ = 0;
    int rowsOfA_ = 0;
    int rowsOfB_ = 0;
};

std::optional<std::filesystem::path> LogName(const TArguments& parsed, const char* option) {
    if (!parsed.Has(option))
        return std::nullopt;
    return platform::PathOfText(parsed.Values.at(option));
}

} // namespace

int RunCompareDirsCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                          TTerminals terminals) {
    const TOption options[] = {kAlgorithmOption,     kJobsOption,     {"--csv-a", "", true}, {"--csv-b", "", true},
                               {"--html", "", true}, kProgressOption, kNoProgressOption};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.size() != 2)
        throw UsageError("compare-dirs takes two folders, A and B");
    // Identities of the report files, taken before the run and handed to it; a report that is
    // itself among the files to compare comes back in RefusedFile.
    const std::vector<platform::FileIdentity> reports =
        CheckedReports(ReportsOf(parsed, {"--csv-a", "--csv-b", "--html"}));

    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    const std::string& folderA = parsed.Operands[0];
    const std::string& folderB = parsed.Operands[1];
    const std::string createdAt = FormatShortDateLongTime(platform::LocalNow(), platform::SystemLocaleSettings());
    // The rows go into the logs as they come; the grids hold the row last told.
    TComparisonLogs logs({LogName(parsed, "--csv-a"), LogName(parsed, "--csv-b"), LogName(parsed, "--html")}, gridA,
                         gridB, {createdAt, folderA, folderB, {}});
    TTerminalProgress progress(ShowsProgress(parsed, terminals.Error), terminals, out, err);
    // One counter for both: the work gets its address and the view reads its bytes for the
    // progress line, so it must outlive the run.
    TReadCounter reads;
    TConsoleComparisonView view(algorithm, gridA, gridB, logs, progress, reads, out, err);
    TDigestWork work;
    work.Jobs = JobsOf(parsed);
    work.Reads = &reads;
    const TDirectoryComparisonOutcome outcome =
        RunDirectoryComparison(folderA, folderB, reports, gridA, gridB, view, work, false);
    progress.BeforeOutput();
    // A folder problem ends the command with kFailed before any verdict is printed and without
    // logs.Finish.
    if (!outcome.FolderProblems.empty()) {
        progress.BeforeError();
        out.flush();
        for (const std::string& problem : outcome.FolderProblems)
            ReportError(err, problem);
        return kFailed;
    }
    if (!outcome.RefusedFile.empty())
        throw std::runtime_error("the report \"" + outcome.RefusedFile +
                                 "\" is one of the files to compare; nothing was digested");
    out << outcome.Verdict << '\n' << "File Count Difference: " << outcome.FileCountDifference << '\n';
    for (const std::string& line : outcome.Report)
        out << OnOneLine(line) << '\n';
    // Message stands in only when Report has no lines.
    if (outcome.Report.empty() && !outcome.Message.empty())
        out << outcome.Message << '\n';

    const std::vector<std::string> logErrors = logs.Finish(view.RowsOfB(), outcome.Verdict);
    // A log that failed outranks the verdict: matching folders then still give kFailed, though the
    // verdict has been printed.
    if (!logErrors.empty()) {
        out.flush();
        for (const std::string& error : logErrors)
            ReportError(err, error);
        return kFailed;
    }
    return outcome.Matches ? kAllWell : kMismatch;
}

} // namespace pondmark::cli
