#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "format/copy_logs.h"
#include "format/csv_export.h"
#include "format/date_time_text.h"
#include "format/text_file.h"
#include "runs/copy_and_verify_run.h"
#include "runs/copy_grid.h"
#include "platform/file_location.h"
#include "platform/path_text.h"

namespace pondmark::cli {
namespace {

// Prints each copy's two digests as it is verified, and on standard error what went wrong.
class TConsoleCopyView final : public TCopyRunView {
public:
    TConsoleCopyView(TCopyFileOptions options, const TStringGrid& grid, std::ostream& out, std::ostream& err)
        : options_(options), grid_(grid), out_(out), err_(err) {}

    void Searching() override {}
    bool Proceed(const std::string&) override { return true; }
    void Started(const std::string&) override {}
    TCopyFileOptions FileOptions() override { return options_; }
    bool StopRequested() override { return false; }
    void CopyingFile(const std::string&) override {}
    void Waiting() override {}
    void Problem(const std::string& message) override { Error(message); }
    void ErrorListed(const std::string& line) override { Error(line); }
    void FileCopied(const TCopiedFile& file, const TCopyProgress&) override {
        if (!file.Verified)
            return;
        out_ << DigestLine(file.SourceDigest, file.Source) << '\n'
             << DigestLine(file.DestinationDigest, file.Destination) << '\n';
    }
    void Listed(int row) override {
        out_ << OnOneLine(grid_.Cell(kCopySource, row) + grid_.Cell(kCopyDates, row)) << '\n';
    }
    void Message(const std::string& text) override { out_ << text << '\n'; }

private:
    void Error(const std::string& text) {
        out_.flush();
        ReportError(err_, text);
    }

    TCopyFileOptions options_;
    const TStringGrid& grid_;
    std::ostream& out_;
    std::ostream& err_;
};

TCopyRunMode ModeOf(const TArguments& parsed) {
    if (parsed.Has("--list-files") && parsed.Has("--list-dirs"))
        throw UsageError("--list-files and --list-dirs exclude each other");
    if (parsed.Has("--list-files"))
        return TCopyRunMode::ListFilesWithDates;
    if (parsed.Has("--list-dirs"))
        return TCopyRunMode::ListFolders;
    return TCopyRunMode::CopyAndVerify;
}

} // namespace

int RunCopyCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const TOption options[] = {kAlgorithmOption,         {"--flat", "", false},      {"--no-recurse", "", false},
                               {"--mask", "", true},     {"--list-files", "", false}, {"--list-dirs", "", false},
                               {"--csv", "", true},      {"--html", "", true}};
    const TArguments parsed = ParseArguments(arguments, options);
    TCopyRunOptions run;
    run.Mode = ModeOf(parsed);
    // A listing writes no copies: its destination, where the error log would go, may be left out.
    const bool listing = run.Mode != TCopyRunMode::CopyAndVerify;
    if (parsed.Operands.size() != 2 && !(listing && parsed.Operands.size() == 1))
        throw UsageError(listing ? "a listing takes SRC and at most one DST" : "copy takes SRC and DST");
    run.SourceDir = parsed.Operands[0];
    if (parsed.Operands.size() == 2)
        run.DestinationDir = parsed.Operands[1];
    std::error_code why;
    const std::optional<platform::TFileFacts> source = platform::FileFactsOf(run.SourceDir, why);
    if (!source || source->Kind != platform::TFileKind::Directory)
        throw UsageError("\"" + run.SourceDir + "\" is not a folder" + (why ? ": " + why.message() : std::string()));
    run.IgnoreSubdirectories = parsed.Has("--no-recurse");
    run.UseMask = parsed.Has("--mask");
    run.Mask = run.UseMask ? parsed.Values.at("--mask") : std::string();
    run.StartTime = platform::LocalNow();
    run.Locale = platform::SystemLocaleSettings();
    // Reports that could not be written are found out before the copy, not after it. The run
    // makes the source the working folder: names given relative to this one are fixed first.
    std::map<std::string, std::filesystem::path> reports;
    for (const char* report : {"--csv", "--html"})
        if (parsed.Has(report)) {
            reports[report] = platform::PathOfText(platform::AbsolutePath(parsed.Values.at(report)));
            CheckTextFileCanBeSaved(reports[report]);
        }

    TStringGrid grid = NewCopyGrid();
    TConsoleCopyView view({parsed.Has("--flat"), false, AlgorithmOf(parsed)}, grid, out, err);
    const TCopyRunOutcome outcome = ProcessDir(run, grid, view);

    const platform::LocalDateTime end = platform::LocalNow();
    if (reports.contains("--csv"))
        SaveOutputAsCSV(reports["--csv"], grid, FormatShortDateLongTime(end, run.Locale));
    if (reports.contains("--html"))
        SaveCopyHtmlLog(reports["--html"], grid, end, run.Locale, outcome.SourceDir, outcome.StartText);
    if (!outcome.ErrorList.empty() && !outcome.DestinationDir.empty())
        out << "Errors logged in " << OnOneLine(SaveCopyErrorLog(outcome.DestinationDir, outcome.ErrorList)) << '\n';
    const TCopyCounters& counts = outcome.Counters;
    out << CopySummaryText(counts.Copied, counts.CopyErrors, counts.Mismatches, counts.ZeroByteFiles) << '\n';
    return outcome.ErrorList.empty() ? kAllWell : kMismatch;
}

} // namespace pondmark::cli
