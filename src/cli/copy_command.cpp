/*
 * Runs the copy command: checks the arguments, makes one copying or listing run through
 * ProcessDir, then writes the reports, the error log and a summary line. ProcessDir is handed two
 * objects, one taking the rows and one taking the events. The second holds a reference to the
 * first, so a listed line is printed from the row added last. Operands, folders and report paths
 * are checked before the run starts. A stop flag set by signals is shared by the run and the view.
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
#include "format/copy_logs.h"
#include "format/date_time_text.h"
#include "platform/end_signals.h"
#include "platform/file_errors.h"
#include "platform/file_location.h"
#include "platform/path_text.h"
#include "reports/copy_reports.h"
#include "reports/report_files.h"
#include "reports/text_file.h"
#include "runs/copy/copy_and_verify_run.h"
#include "runs/copy/copy_destination.h"
#include "runs/copy/copy_log_rows.h"

namespace pondmark::cli {
namespace {

// The rows go to the logs as the run goes, when there are logs; a listing prints the last one.
class TConsoleCopyRows final : public TCopyRows {
public:
    explicit TConsoleCopyRows(TCopyLogRows* logs) : logs_(logs) {}

    void Started() override {}
    // Each call overwrites the kept source and dates, so Source() and Dates() speak of the latest
    // row until the next Add.
    void Add(int row, const TCopyRow& cells) override {
        if (logs_)
            logs_->Add(row, cells);
        source_ = cells[kCopySource];
        dates_ = cells[kCopyDates];
    }
    const std::string& Source() const { return source_; }
    const std::string& Dates() const { return dates_; }

private:
    // Null when no report was asked for. Not owned: the rows of the logs must outlive this object.
    TCopyLogRows* logs_;
    std::string source_;
    std::string dates_;
};

// Prints each copy's two digests as it is verified, and on standard error what went wrong, with a
// progress line where it is shown.
class TConsoleCopyView final : public TCopyRunView {
public:
    TConsoleCopyView(TCopyFileOptions options, const TConsoleCopyRows& rows, const TStopFlag& ended,
                     TTerminalProgress& progress, std::ostream& out, std::ostream& err)
        : options_(options), rows_(rows), ended_(ended), progress_(progress), out_(out), err_(err) {}

    // Each call counts as one file found, which gives the progress line its total.
    void Searching() override { ++found_; }
    bool Proceed(const std::string&) override { return true; }
    void Started(const std::string&) override {}
    TCopyFileOptions FileOptions() override { return options_; }
    bool StopRequested() override { return ended_.load(); }
    void CopyingFile(const std::string&) override {}
    // Nothing new has happened here; the figures of the last finished file are offered again so
    // that the progress line can stay current during a long copy.
    void Waiting() override { Update(); }
    void Problem(const std::string& message) override { Error(message); }
    void ErrorListed(const std::string& line) override { Error(line); }
    // A file that was not verified prints no digests, but its progress is still taken over, so the
    // figures move on after failures too.
    void FileCopied(const TCopiedFile& file, const TCopyProgress& progress) override {
        last_ = progress;
        if (file.Verified) {
            progress_.BeforeOutput();
            // Out at once: a copy under its name is told, also when the run is killed afterwards.
            out_ << DigestLine(file.SourceDigest, file.Source) << '\n'
                 << DigestLine(file.DestinationDigest, file.Destination) << '\n'
                 << std::flush;
        }
        Update();
    }
    // The row must have been added before this is called, as the text comes from rows_ and not
    // from the row number. The leading backslash marks a line whose name is escaped; the dates
    // have no say in it.
    void Listed(int) override {
        const std::string& name = rows_.Source();
        progress_.BeforeOutput();
        out_ << (NeedsEscaping(name) ? "\\" : "") << OnOneLine(name + rows_.Dates()) << '\n';
    }
    void Message(const std::string& text) override {
        progress_.BeforeOutput();
        out_ << text << '\n';
    }

private:
    // The flush puts the results printed so far ahead of the message when both streams end up in
    // the same place.
    void Error(const std::string& text) {
        progress_.BeforeError();
        out_.flush();
        ReportError(err_, text);
    }
    // The figures are built inside the callback, from last_ and found_ as they stand when it is
    // called. The byte total is left unset, since the search counts files and not bytes.
    void Update() {
        progress_.Update([&] {
            return TProgressFigures{static_cast<std::uint64_t>(last_.FilesDone), found_, last_.BytesDone, std::nullopt};
        });
    }

    TCopyFileOptions options_;
    const TConsoleCopyRows& rows_;
    const TStopFlag& ended_;
    TTerminalProgress& progress_;
    std::ostream& out_;
    std::ostream& err_;
    // The files the search found, every one of them before the first is copied.
    std::uint64_t found_ = 0;
    TCopyProgress last_;
};

// The folder a report is written into, where its rows lie until it is.
std::shared_ptr<const platform::TOutputFolder> FolderOfReport(const std::vector<TReport>& reports,
                                                              const std::string& option) {
    // Null is returned when the option was not given, which leaves that log without a folder.
    // Paths must be absolute by now: /tmp/log.csv gives /tmp, while a bare log.csv would give an
    // empty parent.
    for (const TReport& report : reports) {
        if (report.Option != option)
            continue;
        std::error_code error;
        std::shared_ptr<const platform::TOutputFolder> folder =
            platform::TOutputFolder::Open(platform::TextOfPath(report.Path.parent_path()), error);
        // A folder that cannot be opened ends the command here, before the first copy, with an
        // error that names the report.
        if (!folder)
            throw CreateErrorOf(report.Path, error);
        return folder;
    }
    return nullptr;
}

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

// Wrong usage is thrown before the run. Afterwards the status is settled in layers: the error list
// gives kAllWell or kMismatch, a log that cannot be written turns it into kFailed, and an end
// request replaces whichever it was.
int RunCopyCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err, TTerminals terminals) {
    const TOption options[] = {kAlgorithmOption,     {"--flat", "", false},       {"--no-recurse", "", false},
                               {"--mask", "", true}, {"--list-files", "", false}, {"--list-dirs", "", false},
                               {"--csv", "", true},  {"--html", "", true},        kProgressOption,
                               kNoProgressOption};
    const TArguments parsed = ParseArguments(arguments, options);
    TCopyRunOptions run;
    run.Mode = ModeOf(parsed);
    // A listing writes no copies: its destination, where the error log would go, may be left out.
    const bool listing = run.Mode != TCopyRunMode::CopyAndVerify;
    // One operand passes for a listing alone; none, or three, are refused in both modes.
    if (parsed.Operands.size() != 2 && !(listing && parsed.Operands.size() == 1))
        throw UsageError(listing ? "a listing takes SRC and at most one DST" : "copy takes SRC and DST");
    run.SourceDir = parsed.Operands[0];
    // Left empty when no destination was named, which the check of the report paths below relies
    // on.
    if (parsed.Operands.size() == 2)
        run.DestinationDir = parsed.Operands[1];
    std::error_code why;
    const std::optional<platform::TFileFacts> source = platform::FileFactsOf(run.SourceDir, why);
    if (!source || source->Kind != platform::TFileKind::Directory)
        throw UsageError("\"" + run.SourceDir + "\" is not a folder" + (why ? ": " + why.message() : std::string()));
    if (!listing)
        if (const std::string refusal = DestinationRefusal(run.SourceDir, run.DestinationDir); !refusal.empty())
            throw UsageError(refusal);
    run.IgnoreSubdirectories = parsed.Has("--no-recurse");
    // Kept apart from the text, so that an empty mask given by the user differs from no mask at
    // all.
    run.UseMask = parsed.Has("--mask");
    run.Mask = run.UseMask ? parsed.Values.at("--mask") : std::string();
    run.StartTime = platform::LocalNow();
    run.Locale = platform::SystemLocaleSettings();
    // The run makes the source the working folder: reports named relative to this one are fixed
    // first, and checked before anything is copied, not found unwritable after it.
    std::vector<TReport> reports = ReportsOf(parsed, {"--csv", "--html"});
    for (TReport& report : reports)
        report.Path = platform::PathOfText(platform::AbsolutePath(platform::TextOfPath(report.Path)));
    CheckedReports(reports);
    RefuseReportsWithin(reports, run.SourceDir, "the source");
    if (!run.DestinationDir.empty()) {
        // The error log joins a copy of the list, for the comparison alone. Added to reports
        // itself, it would be saved by the loop below as an HTML log, since whatever is not --csv
        // goes there.
        std::vector<TReport> logs = reports;
        logs.push_back({"the error log", platform::PathOfText(ErrorLogPathOf(platform::AbsolutePath(run.DestinationDir),
                                                                             kNativePathStyle))});
        RefuseSameFile(logs);
    }

    // Ended by a signal, the run gives up the copies in hand, which get no name, and ends as a
    // stopped run does.
    static TStopFlag ended{false};
    platform::CatchEndRequests(ended);
    // The same flag reaches the run twice, here and through the view's StopRequested.
    run.Abandon = &ended;
    std::optional<TCopyLogRows> logRows;
    if (!reports.empty())
        logRows.emplace(FolderOfReport(reports, "--csv"), FolderOfReport(reports, "--html"));
    // Points into logRows, which is therefore declared first and must not be emplaced again while
    // rows is in use.
    TConsoleCopyRows rows(logRows ? &*logRows : nullptr);
    TTerminalProgress progress(ShowsProgress(parsed, terminals.Error), terminals, out, err);
    TConsoleCopyView view({parsed.Has("--flat"), false, AlgorithmOf(parsed)}, rows, ended, progress, out, err);
    const TCopyRunOutcome outcome = ProcessDir(run, rows, view);
    progress.BeforeOutput();

    int status = outcome.ErrorList.empty() ? kAllWell : kMismatch;
    const platform::LocalDateTime end = platform::LocalNow();
    // A log that cannot be written is told, and the other logs and the summary follow all the same.
    for (const TReport& report : reports) {
        // The try stands inside the loop, so a failed CSV log does not keep the HTML log from
        // being written. logRows holds a value here, because the loop has a body to run only when
        // there are reports.
        try {
            if (report.Option == "--csv")
                SaveCopyCsvLog(report.Path, *logRows, FormatShortDateLongTime(end, run.Locale));
            else
                SaveCopyHtmlLog(report.Path, *logRows, end, run.Locale, outcome.SourceDir, outcome.StartText);
        } catch (const std::exception& error) {
            progress.BeforeError();
            out.flush();
            ReportError(err, error.what());
            status = kFailed;
        }
    }
    // Without a destination there is no folder for the log; the errors were already told on
    // standard error as they were listed.
    if (!outcome.ErrorList.empty() && !outcome.DestinationDir.empty()) {
        try {
            const std::string log = SaveCopyErrorLog(outcome.DestinationDir, outcome.ErrorList, outcome.LogPermissions);
            out << "Errors logged in " << OnOneLine(log) << '\n';
        } catch (const std::exception& error) {
            progress.BeforeError();
            out.flush();
            ReportError(err, std::string("the error log could not be written: ") + error.what());
            status = kFailed;
        }
    }
    const TCopyCounters& counts = outcome.Counters;
    out << CopySummaryText(counts.Copied, counts.CopyErrors, counts.Mismatches, counts.ZeroByteFiles) << '\n';
    // Asked last, so a stopped run still gets its logs and its summary.
    if (const int endStatus = platform::EndRequestStatus(); endStatus != 0) {
        progress.BeforeError();
        out.flush();
        // Mismatched copies are taken off the count: 10 copied with 2 mismatches are told as 8.
        ReportError(err, "stopped on request: " + std::to_string(counts.Copied - counts.Mismatches) +
                             " copies were verified and told above; the copies in hand were given up and have "
                             "no name");
        return endStatus;
    }
    return status;
}

} // namespace pondmark::cli
