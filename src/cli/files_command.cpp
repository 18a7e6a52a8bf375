#include <chrono>
#include <functional>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/report_checks.h"
#include "cli/terminal_progress.h"
#include "format/byte_size.h"
#include "format/date_time_text.h"
#include "format/files_html_page.h"
#include "format/long_path.h"
#include "format/product.h"
#include "hash/file_kinds.h"
#include "platform/path_text.h"
#include "reports/grid_logs.h"
#include "runs/files/directory_hashing_run.h"
#include "runs/files/duplicates.h"
#include "runs/files/files_grid.h"
#include "runs/files/kept_files_rows.h"
#include "runs/files/tagged_digest_lines.h"

namespace pondmark::cli {
namespace {

// Where the rows go besides the terminal: told the number of files counted, then each row.
struct TRowsTold {
    std::function<void(int files)> Counted;
    std::function<void(const TStringGrid& grid, int row)> Row;
};

// Prints each file as it is hashed, and why when it cannot be, with a progress line where it is
// shown, and hands each row on to `told`. Names are whole paths, or relative to the folder whose
// rows' paths begin with `folder` when it is given.
class TConsoleView final : public TDirectoryHashingView {
public:
    TConsoleView(HashAlgorithm algorithm, const TStringGrid& grid, std::string folder, TLineEnd end,
                 TTerminalProgress& progress, const TReadCounter& reads, TRowsTold told, std::ostream& out,
                 std::ostream& err)
        : algorithm_(algorithm), grid_(grid), folder_(std::move(folder)), end_(end), progress_(progress), reads_(reads),
          told_(std::move(told)), out_(out), err_(err) {}

    void CountingStarted() override {}
    void Counting(int) override {}
    void Counted(const TDirectoryHashingProgress& progress) override {
        told_.Counted(progress.TotalFilesFound);
        Update(progress);
    }
    HashAlgorithm Algorithm() override { return algorithm_; }
    void Waiting(const std::string&) override { Update(last_); }
    void FileDigests(int, const std::vector<TAlgorithmDigest>& digests) override { digests_ = digests; }
    void FileHashed(int row, const TDirectoryHashingProgress& progress) override {
        const std::string name = (grid_.Cell(kFilesPath, row) + grid_.Cell(kFilesFileName, row)).substr(folder_.size());
        switch (grid_.RowTag(row)) {
        case kRowDigested:
            progress_.BeforeOutput();
            if (digests_.empty())
                out_ << DigestLine(grid_.Cell(kFilesHashValue, row), name, end_) << static_cast<char>(end_);
            else
                out_ << TaggedDigestLines(digests_, name, end_);
            digests_.clear();
            break;
        case kRowFailed:
            progress_.BeforeError();
            out_.flush();
            ReportError(err_, grid_.Cell(kFilesHashValue, row));
            break;
        default:
            break;
        }
        told_.Row(grid_, row);
        Update(progress);
    }
    void FileSkipped(int row, platform::TFileKind kind, const TDirectoryHashingProgress& progress) override {
        progress_.BeforeError();
        out_.flush();
        ReportError(err_, SkippedFileMessage(kind, grid_.Cell(kFilesPath, row) + grid_.Cell(kFilesFileName, row)));
        told_.Row(grid_, row);
        Update(progress);
    }
    bool StopRequested() override { return false; }

private:
    void Update(const TDirectoryHashingProgress& progress) {
        last_ = progress;
        progress_.Update([&] {
            const auto files =
                static_cast<std::uint64_t>(progress.FilesDigested + progress.FilesFailed + progress.FilesSkipped);
            // Counted first, the files are known; otherwise they are not.
            const std::optional<std::uint64_t> total =
                progress.TotalFilesFound > 0 ? std::optional<std::uint64_t>(progress.TotalFilesFound) : std::nullopt;
            return TProgressFigures{files, total, reads_.Bytes(), std::nullopt};
        });
    }

    HashAlgorithm algorithm_;
    const TStringGrid& grid_;
    const std::string folder_;
    TLineEnd end_;
    TTerminalProgress& progress_;
    const TReadCounter& reads_;
    const TRowsTold told_;
    std::ostream& out_;
    std::ostream& err_;
    // Of the row told next, with several algorithms.
    std::vector<TAlgorithmDigest> digests_;
    TDirectoryHashingProgress last_;
};

// Under --zero it ends as every other line of the output does.
void PrintSummary(std::ostream& out, const TDirectoryHashingProgress& progress, std::chrono::milliseconds elapsed,
                  const platform::LocaleSettings& locale, TLineEnd end) {
    out << progress.FilesDigested << " files digested";
    if (progress.FilesFailed > 0)
        out << ", " << progress.FilesFailed << " could not be digested";
    if (progress.FoldersFailed > 0)
        out << ", " << progress.FoldersFailed << (progress.FoldersFailed == 1 ? " folder" : " folders")
            << " could not be listed";
    if (progress.FilesSkipped > 0)
        out << ", " << progress.FilesSkipped << " not regular " << (progress.FilesSkipped == 1 ? "file" : "files")
            << " skipped";
    // The windows show no digits for nothing; a summary line reads better with them.
    out << ", "
        << (progress.TotalBytesHashed == 0 ? std::string("0 bytes")
                                           : FormatByteSize(progress.TotalBytesHashed, locale.DecimalSeparator))
        << ", time taken " << FormatElapsedAsTime(elapsed, locale) << static_cast<char>(end);
}

TGridLogs FilesLogs(const TArguments& parsed, const std::string& runFolder, const platform::LocaleSettings& locale) {
    TGridLogNames names;
    if (parsed.Has("--csv"))
        names.Csv = platform::PathOfText(parsed.Values.at("--csv"));
    if (parsed.Has("--html"))
        names.Html = platform::PathOfText(parsed.Values.at("--html"));
    const std::string createdAt = FormatShortDateLongTime(platform::LocalNow(), locale);
    return TGridLogs(names, NewFilesGrid(), createdAt, FilesHtmlPageHead(kMainWindowCaption, createdAt, runFolder),
                     FilesHtmlPageEnd());
}

} // namespace

int RunFilesCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                    TTerminals terminals) {
    const TOption options[] = {kAlgorithmOption,          kJobsOption,          {"--no-recurse", "", false},
                               {"--hidden", "", false},   {"--mask", "", true}, {"--flag-duplicates", "", false},
                               {"--csv", "", true},       {"--html", "", true}, kZeroOption,
                               {"--relative", "", false}, kProgressOption,      kNoProgressOption};
    const TArguments parsed = ParseArguments(arguments, options);
    const THashAlgorithms algorithms = AlgorithmsOf(parsed);
    const HashAlgorithm algorithm = algorithms.First();
    if (parsed.Operands.size() != 1)
        throw UsageError("files takes one DIR");
    // The grid the reports and the duplicates are made of holds one digest per file.
    if (algorithms.Count() > 1)
        for (const char* option : {"--csv", "--html", "--flag-duplicates"})
            if (parsed.Has(option))
                throw UsageError(std::string(option) +
                                 " takes one algorithm: the FileS grid holds one digest per file");

    TDirectoryHashingOptions run;
    run.Folder = parsed.Operands[0];
    run.IgnoreSubdirectories = parsed.Has("--no-recurse");
    run.HiddenFolders = parsed.Has("--hidden");
    run.UseTypeMasks = parsed.Has("--mask");
    run.TypeMasks = run.UseTypeMasks ? parsed.Values.at("--mask") : std::string();
    run.FilesNotToHash = CheckedReports(ReportsOf(parsed, {"--csv", "--html"}));
    run.Work.Jobs = JobsOf(parsed);
    run.FurtherAlgorithms = algorithms.Without(algorithm);
    TReadCounter reads;
    run.Work.Reads = &reads;
    // Each row is printed and written to the reports as it comes, and kept, in compact form, only
    // for the duplicates, which need them all.
    run.KeepRows = false;
    const bool flagging = parsed.Has("--flag-duplicates");
    const bool reporting = parsed.Has("--csv") || parsed.Has("--html");
    // Nor does it show how far it has come: it counts first only for the reports' and the
    // duplicates' rows, which are as many as the files counted (and finds the reports among the
    // files).
    run.CountFirst = flagging || reporting;
    const platform::LocaleSettings locale = platform::SystemLocaleSettings();
    run.DecimalSeparator = locale.DecimalSeparator;

    const auto start = std::chrono::steady_clock::now();
    TStringGrid grid = NewFilesGrid();
    const TLineEnd end = LineEndOf(parsed);
    TTerminalProgress progress(ShowsProgress(parsed, terminals.Error), terminals, out, err);
    // Without the duplicates, the reports are written in walk order as the rows come; with them,
    // in the order of the marks, once every row is in.
    std::optional<TGridLogs> logs;
    if (reporting && !flagging) {
        logs.emplace(FilesLogs(parsed, PrefixFolder(run.Folder).Folder, locale));
        // Where a report being written would have a hidden name of its own, the walk could meet
        // it in the tree: the rows are kept, and the reports made once the walk is done.
        if (!logs->HaveNoNames())
            logs.reset();
    }
    const bool keeping = flagging || (reporting && !logs);
    TKeptFilesRows kept(locale.DecimalSeparator);
    const TRowsTold told{[&](int files) {
                             if (keeping)
                                 kept.Reserve(static_cast<std::size_t>(files));
                         },
                         [&](const TStringGrid& rows, int row) {
                             if (keeping)
                                 kept.Keep(rows, row);
                             else if (logs)
                                 logs->Row(rows, row);
                         }};
    TConsoleView view(algorithm, grid, parsed.Has("--relative") ? RowsFolderOf(run.Folder) : std::string(), end,
                      progress, reads, told, out, err);
    const TDirectoryHashingOutcome outcome = RunDirectoryHashing(run, grid, view);
    if (!outcome.FolderValid)
        throw std::runtime_error("\"" + run.Folder + "\" is not a folder: " + outcome.FolderError.message());
    if (!outcome.RefusedFile.empty())
        throw std::runtime_error("the report \"" + outcome.RefusedFile +
                                 "\" is one of the files to digest; nothing was digested");
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

    progress.BeforeOutput();
    // The rows of the files counted and never reached stay empty, as the page's grid is sized to
    // the count.
    const int emptyRows = EmptyRowsAfter(outcome.Progress);
    if (keeping) {
        kept.KeepEmptyRows(emptyRows);
        if (flagging) {
            MarkDuplicateRows(kept);
            const std::size_t duplicates = kept.Duplicates();
            out << duplicates << " duplicate " << (duplicates == 1 ? "file" : "files") << " (all but one of each group)"
                << static_cast<char>(end);
        }
        if (reporting) {
            logs.emplace(FilesLogs(parsed, outcome.RunFolder, locale));
            kept.ForEach(grid, [&](const TStringGrid& rows, int row) { logs->Row(rows, row); });
        }
    } else if (logs) {
        logs->EmptyRows(emptyRows);
    }
    const std::vector<std::string> logErrors = logs ? logs->Finish() : std::vector<std::string>();

    PrintSummary(out, outcome.Progress, elapsed, locale, end);
    if (!logErrors.empty()) {
        out.flush();
        for (const std::string& error : logErrors)
            ReportError(err, error);
        return kFailed;
    }
    return outcome.Progress.HasFailures() ? kFailed : kAllWell;
}

} // namespace pondmark::cli
