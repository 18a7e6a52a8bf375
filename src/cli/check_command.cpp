#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/files0_from.h"
#include "hash/file_stream.h"
#include "hash/read_loop.h"
#include "platform/file_errors.h"
#include "platform/path_text.h"
#include "runs/check/list_check.h"

namespace pondmark::cli {
namespace {

struct TCheckOptions {
    std::optional<HashAlgorithm> Algorithm;
    bool Quiet = false;
    bool Status = false;
    bool Strict = false;
    bool IgnoreMissing = false;
    int Jobs = 0;
};

std::string Counted(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string WholeText(TStream& source) {
    std::string text;
    FeedInPieces(source, 65536, [&](std::span<const std::uint8_t> piece) { text.append(piece.begin(), piece.end()); });
    return text;
}

std::string ListText(const std::string& list, TStream& in) {
    if (list == kStandardInputName)
        return WholeText(in);
    std::error_code error;
    TFileStream stream(list, error);
    if (!stream.IsOpen())
        throw ReadErrorOf(list, error);
    return WholeText(stream);
}

// "NAME: VERDICT", escaped as the digest lines are.
std::string VerdictLine(const std::string& name, std::string_view verdict) {
    std::string line;
    if (NeedsEscaping(name))
        line.append("\\").append(OnOneLine(name));
    else
        line.append(name);
    return line.append(": ").append(verdict);
}

// The files of a list are checked on as many threads as the work allows, and their verdicts
// printed in the order of the list.
TListCounts CheckList(const std::string& list, TStream& in, const TCheckOptions& options, std::ostream& out,
                      std::ostream& err) {
    const TListCheckOptions checking{options.Algorithm, options.IgnoreMissing, options.Jobs};
    return CheckListedFiles(list, ListText(list, in), checking, [&](const TCheckedFile& file) {
        if (options.Status)
            return;
        if (file.Verdict == TCheckedFile::Unreadable) {
            out.flush();
            ReportError(err, file.Why);
        }
        if (options.Quiet && file.Verdict == TCheckedFile::Matched)
            return;
        out << VerdictLine(file.Name, file.Verdict == TCheckedFile::Matched      ? "OK"
                                      : file.Verdict == TCheckedFile::Mismatched ? "FAILED"
                                                                                 : "FAILED open or read")
            << '\n';
    });
}

void Warn(const std::string& list, const TListCounts& counts, const TCheckOptions& options, std::ostream& out,
          std::ostream& err) {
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
    if (options.IgnoreMissing && counts.Verified + counts.Mismatched + counts.Unreadable == 0)
        ReportError(err, list + ": no file was verified");
}

} // namespace

int RunCheckCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err) {
    const TOption optionList[] = {kAlgorithmOption,        {"--quiet", "", false},          {"--status", "", false},
                                  {"--strict", "", false}, {"--ignore-missing", "", false}, kJobsOption,
                                  kFiles0FromOption};
    const TArguments parsed = ParseArguments(arguments, optionList);
    if (parsed.Operands.empty() && !parsed.Has(kFiles0FromOption.Long))
        throw UsageError("check needs at least one LIST");
    TCheckOptions options;
    if (parsed.Has(kAlgorithmOption.Long))
        options.Algorithm = AlgorithmOf(parsed);
    options.Quiet = parsed.Has("--quiet");
    options.Status = parsed.Has("--status");
    options.Strict = parsed.Has("--strict");
    options.IgnoreMissing = parsed.Has("--ignore-missing");
    options.Jobs = JobsOf(parsed);

    int status = kAllWell;
    const bool allTaken = ForEachName(parsed, in, out, err, [&](const std::string& list) {
        TListCounts counts;
        try {
            counts = CheckList(list, in, options, out, err);
        } catch (const std::exception& error) {
            out.flush();
            ReportError(err, error.what());
            status = kFailed;
            return;
        }
        Warn(list, counts, options, out, err);
        const bool nothingChecked =
            counts.Entries == 0 ||
            (options.IgnoreMissing && counts.Verified + counts.Mismatched + counts.Unreadable == 0);
        if (options.Strict && counts.Malformed > 0)
            status = kFailed;
        else if ((counts.Mismatched > 0 || counts.Unreadable > 0 || nothingChecked) && status == kAllWell)
            status = kMismatch;
    });
    return allTaken ? status : kFailed;
}

} // namespace pondmark::cli
