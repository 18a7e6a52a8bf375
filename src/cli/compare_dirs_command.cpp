#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/report_checks.h"
#include "format/comparison_html_page.h"
#include "format/csv_export.h"
#include "format/date_time_text.h"
#include "hash/file_kinds.h"
#include "platform/path_text.h"
#include "reports/report_files.h"
#include "runs/compare/directory_comparison.h"

namespace pondmark::cli {
namespace {

// Prints each file's digest as it is hashed, A's files then B's, and names on standard error
// each file skipped unread.
class TConsoleComparisonView final : public TDirectoryComparisonView {
public:
    TConsoleComparisonView(HashAlgorithm algorithm, const TStringGrid& gridA, const TStringGrid& gridB,
                           std::ostream& out, std::ostream& err)
        : algorithm_(algorithm), gridA_(gridA), gridB_(gridB), out_(out), err_(err) {}

    void Status(const std::string&) override {}
    void FolderListed(TComparedSide) override {}
    HashAlgorithm Algorithm() override { return algorithm_; }
    void Waiting(const std::string&) override {}
    void FileHashed(TComparedSide side, int row) override {
        const TStringGrid& grid = Grid(side);
        out_ << DigestLine(grid.Cell(kComparedHashValue, row), grid.Cell(kComparedName, row)) << '\n';
    }
    void FileSkipped(TComparedSide side, int row, platform::TFileKind kind) override {
        out_.flush();
        ReportError(err_, SkippedFileMessage(kind, Grid(side).Cell(kComparedName, row)));
    }
    void FolderHashed(TComparedSide, int) override {}

private:
    const TStringGrid& Grid(TComparedSide side) const { return side == TComparedSide::A ? gridA_ : gridB_; }

    HashAlgorithm algorithm_;
    const TStringGrid& gridA_;
    const TStringGrid& gridB_;
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace

int RunCompareDirsCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const TOption options[] = {
        kAlgorithmOption, kJobsOption, {"--csv-a", "", true}, {"--csv-b", "", true}, {"--html", "", true}};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.size() != 2)
        throw UsageError("compare-dirs takes two folders, A and B");
    const std::vector<platform::FileIdentity> reports =
        CheckedReports(ReportsOf(parsed, {"--csv-a", "--csv-b", "--html"}));

    TStringGrid gridA = NewComparisonGrid(TComparedSide::A), gridB = NewComparisonGrid(TComparedSide::B);
    TConsoleComparisonView view(algorithm, gridA, gridB, out, err);
    const std::string& folderA = parsed.Operands[0];
    const std::string& folderB = parsed.Operands[1];
    TDigestWork work;
    work.Jobs = JobsOf(parsed);
    const TDirectoryComparisonOutcome outcome =
        RunDirectoryComparison(folderA, folderB, reports, gridA, gridB, view, work);
    if (!outcome.FolderProblems.empty()) {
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
    if (outcome.Report.empty() && !outcome.Message.empty())
        out << outcome.Message << '\n';

    const std::string createdAt = FormatShortDateLongTime(platform::LocalNow(), platform::SystemLocaleSettings());
    if (parsed.Has("--csv-a"))
        SaveOutputAsCSV(platform::PathOfText(parsed.Values.at("--csv-a")), gridA, createdAt);
    if (parsed.Has("--csv-b"))
        SaveOutputAsCSV(platform::PathOfText(parsed.Values.at("--csv-b")), gridB, createdAt);
    if (parsed.Has("--html"))
        SaveComparisonHtmlLog(platform::PathOfText(parsed.Values.at("--html")), gridA, gridB,
                              {createdAt, folderA, folderB, outcome.Verdict});
    return outcome.Matches ? kAllWell : kMismatch;
}

} // namespace pondmark::cli
