/*
 * Checks digest lists from the command line and turns the results into printed verdicts and one
 * exit status. Each list goes through TListCheck, whose callback prints a file's verdict as it
 * arrives; a summary of warnings follows each list. With --audit, the same callback also feeds a
 * TListAudit, which walks the folder once after the last list and reports what the lists did not
 * settle. The outcome only gets worse along the way. Verdicts go to `out` and explanations to
 * `err`, and the progress line is taken away before either is written.
 */
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/files0_from.h"
#include "cli/terminal_progress.h"
#include "runs/check/check_outcome.h"
#include "runs/check/digest_list_reader.h"
#include "runs/check/list_audit.h"
#include "runs/check/list_check.h"

namespace pondmark::cli {
namespace {

// These shape the report, while TListCheckOptions steers the check itself. Quiet drops the OK
// lines, Status drops verdicts and warnings alike, and Strict affects only the outcome.
struct TCheckOptions {
    bool Quiet = false;
    bool Status = false;
    bool Strict = false;
};

// Only a count of 1 takes the singular, so 0 would take the plural.
std::string Counted(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "NAME: VERDICT", or "NAME: VERDICT OTHER" with a second name; escaped as the digest lines are,
// the whole line behind one backslash when either name needs it.
std::string VerdictLine(const std::string& name, std::string_view verdict, const std::string& other = {}) {
    // One backslash speaks for the whole line, so if either name needs escaping, both go through
    // OnOneLine; otherwise a reader would unescape a name that was never escaped. Plain names stay
    // as they are: "b.txt", "MOVED from" and "a.txt" give "b.txt: MOVED from a.txt".
    const bool escaped = NeedsEscaping(name) || NeedsEscaping(other);
    const auto written = [escaped](const std::string& text) { return escaped ? OnOneLine(text) : text; };
    std::string line = escaped ? "\\" : "";
    line.append(written(name)).append(": ").append(verdict);
    if (!other.empty())
        line.append(" ").append(written(other));
    return line;
}

// Each line's verdict, in the order of the list; an audit's gone files wait for its walk.
void PrintChecked(const std::string& list, const TCheckedFile& file, const TCheckOptions& options,
                  TTerminalProgress& progress, std::ostream& out, std::ostream& err) {
    if (options.Status || file.Verdict == TCheckedFile::Gone)
        return;
    if (file.Verdict == TCheckedFile::TooLong) {
        // The same three steps come before each error here: take the progress line away, flush the
        // verdicts still buffered in `out`, then write to `err`. Without the flush, an error could
        // appear ahead of verdicts printed before it.
        progress.BeforeError();
        out.flush();
        // The shift turns bytes into MiB: 1048576 >> 20 is 1. Such a line gets no verdict, only
        // this message.
        ReportError(err, list + ": line " + std::to_string(file.Line) + " is longer than " +
                             std::to_string(kLongestListLine >> 20) + " MiB and is not read");
        return;
    }
    // Does not return: the reason goes to `err`, and the file still gets its "FAILED open or read"
    // line below.
    if (file.Verdict == TCheckedFile::Unreadable) {
        progress.BeforeError();
        out.flush();
        ReportError(err, file.Why);
    }
    if (options.Quiet && file.Verdict == TCheckedFile::Matched)
        return;
    progress.BeforeOutput();
    // Whatever is neither matched nor mismatched falls into the last text, so a verdict added to
    // TCheckedFile needs a case of its own here or an earlier return.
    out << VerdictLine(file.Listed.Name, file.Verdict == TCheckedFile::Matched      ? "OK"
                                         : file.Verdict == TCheckedFile::Mismatched ? "FAILED"
                                                                                    : "FAILED open or read")
        << '\n';
    if (file.ChangedBeforeList) {
        progress.BeforeError();
        out.flush();
        ReportError(err, ShortenedForMessage(file.Listed.Name) +
                             ": its bytes changed, yet it was last modified before the list was made: damage, "
                             "not an edit");
    }
}

// Prints one finding of the audit's walk. A reason in Why goes to `err` first, whatever the
// verdict, and the verdict line follows on `out`.
void PrintAudited(const TAuditedFile& file, const TCheckOptions& options, TTerminalProgress& progress,
                  std::ostream& out, std::ostream& err) {
    if (options.Status)
        return;
    if (!file.Why.empty()) {
        progress.BeforeError();
        out.flush();
        ReportError(err, file.Why);
    }
    progress.BeforeOutput();
    switch (file.Verdict) {
    case TAuditedFile::New:
        out << VerdictLine(file.Name, "NEW") << '\n';
        break;
    case TAuditedFile::Copy:
        out << VerdictLine(file.Name, "NEW, copy of", file.Listed) << '\n';
        break;
    case TAuditedFile::Moved:
        out << VerdictLine(file.Name, "MOVED from", file.Listed) << '\n';
        break;
    case TAuditedFile::Missing:
        out << VerdictLine(file.Name, "MISSING") << '\n';
        break;
    // Has no verdict line; all there is to say about the folder is in Why.
    case TAuditedFile::FolderNotListed:
        break;
    }
}

// Sums up one list after its last verdict. A list without entries gets a single message, since
// none of the counts would mean anything.
void Warn(const std::string& list, const TListCounts& counts, const TCheckOptions& options, bool ignoreMissing,
          std::ostream& out, std::ostream& err) {
    if (options.Status)
        return;
    out.flush();
    if (counts.Entries == 0) {
        ReportError(err, list + ": no properly formatted checksum lines found");
        return;
    }
    if (counts.Malformed > 0)
        ReportError(err, "WARNING: " + Counted(counts.Malformed, "line is improperly formatted",
                                               "lines are improperly formatted"));
    if (counts.Unreadable > 0)
        ReportError(err, "WARNING: " + Counted(counts.Unreadable, "listed file could not be read",
                                               "listed files could not be read"));
    if (counts.Mismatched > 0)
        ReportError(err, "WARNING: " + Counted(counts.Mismatched, "computed checksum did NOT match",
                                               "computed checksums did NOT match"));
    if (counts.GuessedAlgorithmOfMismatch)
        ReportError(err, "the algorithm was taken from the digest's length (" +
                             std::string(kHashAlgorithmNames[static_cast<int>(*counts.GuessedAlgorithmOfMismatch)]) +
                             "); use -a to choose");
    // Missing files are passed over under --ignore-missing, so a list of 5 files that are all
    // missing would otherwise end without a word.
    if (ignoreMissing && counts.Verified + counts.Mismatched + counts.Unreadable == 0)
        ReportError(err, list + ": no file was verified");
}

void WarnAudit(const TAuditCounts& counts, const TCheckOptions& options, std::ostream& out, std::ostream& err) {
    if (options.Status)
        return;
    out.flush();
    if (counts.Missing > 0)
        ReportError(err, "WARNING: " + Counted(counts.Missing, "listed file is missing", "listed files are missing"));
    if (counts.Moved > 0)
        ReportError(err, "WARNING: " + Counted(counts.Moved, "listed file was moved", "listed files were moved"));
    if (counts.New > 0)
        ReportError(err, "WARNING: " + Counted(counts.New, "file is not listed", "files are not listed"));
}

// The folder that --root or --audit names; empty when neither does.
std::string RootOf(const TArguments& parsed) {
    const std::string root = parsed.Has("--root") ? parsed.Values.at("--root") : std::string();
    const std::string audit = parsed.Has("--audit") ? parsed.Values.at("--audit") : std::string();
    // Both options may be given if they name the same folder. The texts are compared as typed, so
    // "data" and "data/" count as different folders.
    if (parsed.Has("--audit") && parsed.Has("--root") && root != audit)
        throw UsageError("--audit DIR checks below DIR: --root names another folder");
    if (parsed.Has("--audit") && parsed.Has("--ignore-missing"))
        throw UsageError("--audit names the missing files: --ignore-missing would pass them over");
    // An empty result means that neither option was given, so an empty value must not get through
    // as a folder.
    if ((parsed.Has("--root") && root.empty()) || (parsed.Has("--audit") && audit.empty()))
        throw UsageError("--root and --audit take a folder");
    return parsed.Has("--audit") ? audit : root;
}

} // namespace

// Works in three stages: options are read and contradictions thrown as UsageError before any list
// is opened, then each list is checked, then the audit walks if asked for. The returned status is
// the worst outcome of them all.
int RunCheckCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err,
                    TTerminals terminals) {
    const TOption optionList[] = {kAlgorithmOption,
                                  {"--quiet", "", false},
                                  {"--status", "", false},
                                  {"--strict", "", false},
                                  {"--ignore-missing", "", false},
                                  {"--root", "", true},
                                  {"--audit", "", true},
                                  kJobsOption,
                                  kFiles0FromOption,
                                  kProgressOption,
                                  kNoProgressOption};
    const TArguments parsed = ParseArguments(arguments, optionList);
    if (parsed.Operands.empty() && !parsed.Has(kFiles0FromOption.Long))
        throw UsageError("check needs at least one LIST");
    TListCheckOptions checking;
    if (parsed.Has(kAlgorithmOption.Long))
        checking.Algorithm = AlgorithmOf(parsed);
    checking.IgnoreMissing = parsed.Has("--ignore-missing");
    checking.Jobs = JobsOf(parsed);
    checking.Root = RootOf(parsed);
    // Files that are gone are wanted by the audit, which settles them after its walk; PrintChecked
    // holds them back until then.
    checking.TellsGone = parsed.Has("--audit");
    checking.Locale = platform::SystemLocaleSettings();
    TCheckOptions options;
    options.Quiet = parsed.Has("--quiet");
    options.Status = parsed.Has("--status");
    options.Strict = parsed.Has("--strict");
    TTerminalProgress progress(ShowsProgress(parsed, terminals.Error), terminals, out, err);
    TReadCounter reads;
    std::uint64_t done = 0;
    // Called after each file and also through checking.Waiting, so the line keeps moving while a
    // large file is read. The totals stay empty, as they are not known beforehand.
    const auto update = [&] {
        progress.Update([&] { return TProgressFigures{done, std::nullopt, reads.Bytes(), std::nullopt}; });
    };
    checking.Reads = &reads;
    checking.Waiting = update;

    const TListCheck check(checking);
    std::optional<TListAudit> audit;
    if (checking.TellsGone)
        audit.emplace();
    TCheckOutcome outcome = TCheckOutcome::AllWell;
    const bool allTaken = ForEachName(
        parsed, in, out, err,
        [&](const std::string& list) {
            TListCounts counts;
            try {
                counts = check.Check(list, in, [&](const TCheckedFile& file) {
                    // Before PrintChecked and regardless of its options, so that the audit also
                    // hears of files that --quiet or --status keeps off the screen.
                    if (audit)
                        audit->Checked(file);
                    PrintChecked(list, file, options, progress, out, err);
                    ++done;
                    update();
                });
            } catch (const std::exception& error) {
                progress.BeforeError();
                out.flush();
                ReportError(err, error.what());
                // The return leaves only this callback: the remaining lists are still checked, but
                // the command can no longer succeed.
                outcome = TCheckOutcome::Failed;
                return;
            }
            // Not reached for a list that threw, so the audit is told only of lists that were
            // read.
            if (audit)
                audit->ListRead(counts.ListFile);
            progress.BeforeError();
            Warn(list, counts, options, checking.IgnoreMissing, out, err);
            outcome = Worse(outcome, OutcomeOf(counts, checking.IgnoreMissing, options.Strict));
        },
        [&] { progress.BeforeError(); });
    if (!allTaken)
        outcome = TCheckOutcome::Failed;
    // The outcome's numeric value is the exit status.
    if (!audit)
        return static_cast<int>(outcome);
    // Walks only after all lists are done, because a file that the first list does not name may be
    // named by the second.
    const TAuditCounts counts = audit->Walk(checking.Root, checking.Jobs, [&](const TAuditedFile& file) {
        PrintAudited(file, options, progress, out, err);
        ++done;
        update();
    });
    progress.BeforeError();
    WarnAudit(counts, options, out, err);
    return static_cast<int>(Worse(outcome, OutcomeOf(counts)));
}

} // namespace pondmark::cli
