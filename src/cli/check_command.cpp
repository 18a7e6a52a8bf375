#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "hash/file_stream.h"
#include "hash/read_loop.h"
#include "platform/file_errors.h"
#include "platform/file_location.h"
#include "platform/folders.h"
#include "platform/path_text.h"
#include "runs/check/digest_list.h"
#include "runs/files/expected_file_hash.h"
#include "runs/work/ordered_work.h"

namespace pondmark::cli {
namespace {

constexpr std::string_view kStandardInputName = "-";

struct TCheckOptions {
    std::optional<HashAlgorithm> Algorithm;
    bool Quiet = false;
    bool Status = false;
    bool Strict = false;
    bool IgnoreMissing = false;
    int Jobs = 0;
};

// What checking one list came to.
struct TListCounts {
    int Verified = 0;
    int Mismatched = 0;
    int Unreadable = 0;
    int Malformed = 0;
    int Entries = 0;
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

// A name written in a list is found as sha1sum -c run in the list's own folder finds it.
std::filesystem::path PlaceOf(const std::string& list, const std::string& name) {
    const std::filesystem::path path = platform::PathOfText(name);
    if (path.is_absolute() || list == kStandardInputName)
        return path;
    return platform::PathOfText(list).parent_path() / path;
}

// Whether the file is what the list says it is; raises when it cannot be read.
bool Matches(const std::filesystem::path& file, const TListedDigest& listed) {
    if (!listed.Algorithm) {
        std::error_code error;
        const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(file, error);
        if (!facts)
            throw ReadErrorOf(file, error);
        return platform::IsKnownEmptyFile(*facts);
    }
    const std::string digest = UpperCaseAscii(FileDigestText(file, *listed.Algorithm));
    return ExpectedFileHashMatches(listed.Digest, digest, *listed.Algorithm).value_or(false);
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

// What the work on one listed file found, for its delivery.
struct TCheckOutcome {
    bool Matched = false;
};

// Where a listed file lives and how long it is, to spread the work; nothing when it cannot be
// told, and its check then says why.
TWorkItem ItemFor(const std::filesystem::path& file) {
    TWorkItem item;
    item.Name = platform::TextOfPath(file);
    std::error_code error;
    if (const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(file, error)) {
        item.Device = facts->Identity.Device;
        item.Bytes = facts->Size > 0 ? static_cast<std::uint64_t>(facts->Size) : 0;
    }
    return item;
}

// The files of a list are checked on as many threads as the work allows, and their verdicts
// printed in the order of the list.
TListCounts CheckList(const std::string& list, TStream& in, const TCheckOptions& options, std::ostream& out,
                      std::ostream& err) {
    TListCounts counts;
    TWorkShape shape;
    shape.Threads = options.Jobs > 0 ? options.Jobs : AutomaticThreads();
    TOrderedWork work(shape);
    const TOrderedWork::TWaiting waiting = [](const std::string&) {};
    for (const TListLine& line : ReadDigestList(ListText(list, in), options.Algorithm)) {
        if (line.Kind == TListLine::Malformed)
            ++counts.Malformed;
        if (line.Kind != TListLine::Entry)
            continue;
        ++counts.Entries;
        const std::filesystem::path file = PlaceOf(list, line.Listed.Name);
        TWorkItem item = ItemFor(file);
        auto outcome = std::make_shared<TCheckOutcome>();
        item.Work = [file, listed = line.Listed, outcome](const TStopFlag&) {
            outcome->Matched = Matches(file, listed);
        };
        work.Add(
            std::move(item),
            [&, file, name = line.Listed.Name, outcome](std::exception_ptr error) {
                std::string verdict = outcome->Matched ? "OK" : "FAILED";
                try {
                    if (error)
                        std::rethrow_exception(error);
                } catch (const std::exception& unreadable) {
                    if (options.IgnoreMissing && !platform::IsNameTaken(platform::TextOfPath(file)))
                        return true;
                    if (!options.Status) {
                        out.flush();
                        ReportError(err, unreadable.what());
                    }
                    verdict = "FAILED open or read";
                }
                ++(verdict == "OK" ? counts.Verified : verdict == "FAILED" ? counts.Mismatched : counts.Unreadable);
                if (!options.Status && !(options.Quiet && verdict == "OK"))
                    out << VerdictLine(name, verdict) << '\n';
                return true;
            },
            waiting);
    }
    work.Finish(waiting);
    return counts;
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
    if (options.IgnoreMissing && counts.Verified + counts.Mismatched + counts.Unreadable == 0)
        ReportError(err, list + ": no file was verified");
}

} // namespace

int RunCheckCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err) {
    const TOption optionList[] = {kAlgorithmOption,        {"--quiet", "", false},          {"--status", "", false},
                                  {"--strict", "", false}, {"--ignore-missing", "", false}, kJobsOption};
    const TArguments parsed = ParseArguments(arguments, optionList);
    if (parsed.Operands.empty())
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
    for (const std::string& list : parsed.Operands) {
        TListCounts counts;
        try {
            counts = CheckList(list, in, options, out, err);
        } catch (const std::exception& error) {
            out.flush();
            ReportError(err, error.what());
            status = kFailed;
            continue;
        }
        Warn(list, counts, options, out, err);
        const bool nothingChecked =
            counts.Entries == 0 ||
            (options.IgnoreMissing && counts.Verified + counts.Mismatched + counts.Unreadable == 0);
        if (options.Strict && counts.Malformed > 0)
            status = kFailed;
        else if ((counts.Mismatched > 0 || counts.Unreadable > 0 || nothingChecked) && status == kAllWell)
            status = kMismatch;
    }
    return status;
}

} // namespace pondmark::cli
