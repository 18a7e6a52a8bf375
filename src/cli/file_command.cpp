/*
 * Digests the files named as operands or in a --files0-from list, prints a line for each result,
 * and can compare a single file with an expected digest. Options are checked first, then
 * ForEachName calls one lambda per name, which reads, prints and compares. That lambda shares the
 * counters behind the progress line and the two flags that decide the exit status. A file that
 * fails is reported and the next name is taken.
 */
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/files0_from.h"
#include "cli/terminal_progress.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "runs/files/expected_file_hash.h"
#include "runs/files/named_file_digests.h"
#include "runs/files/tagged_digest_lines.h"

namespace pondmark::cli {

int RunFileCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err,
                   TTerminals terminals) {
    const TOption options[] = {kAlgorithmOption,  {"--expect", "", true}, kZeroOption,
                               kFiles0FromOption, kProgressOption,        kNoProgressOption};
    const TArguments parsed = ParseArguments(arguments, options);
    const THashAlgorithms algorithms = AlgorithmsOf(parsed);
    const HashAlgorithm algorithm = algorithms.First();
    if (parsed.Operands.empty() && !parsed.Has(kFiles0FromOption.Long))
        throw UsageError("file needs at least one FILE");
    const auto expected = parsed.Values.find("--expect");
    // This also refuses --expect with a list alone, where there are no operands. One operand
    // together with a list passes here and is refused by ForEachName.
    if (expected != parsed.Values.end() && parsed.Operands.size() != 1)
        throw UsageError("--expect takes exactly one FILE");
    if (expected != parsed.Values.end() && algorithms.Count() > 1)
        throw UsageError("--expect takes the digest of one algorithm");
    if (expected != parsed.Values.end() && !IsExpectedHashWellFormed(expected->second, algorithm))
        throw UsageError("--expect \"" + expected->second + "\" is not a " +
                         std::string(kHashAlgorithmCaptions[static_cast<std::size_t>(algorithm)]) + " digest of " +
                         std::to_string(DigestOfBytesHex("", algorithm).size()) + " hexadecimal digits");
    const TLineEnd end = LineEndOf(parsed);

    TTerminalProgress progress(ShowsProgress(parsed, terminals.Error), terminals, out, err);
    TReadCounter reads;
    std::uint64_t done = 0;
    // Names from a list arrive as they are read, so their number is unknown and the progress line
    // gets no total.
    const bool named = !parsed.Has(kFiles0FromOption.Long);
    const std::optional<std::uint64_t> files =
        named ? std::optional<std::uint64_t>(parsed.Operands.size()) : std::nullopt;
    // Of one file, the length told before the read; of several, each would have to be looked at
    // first, and a slow file system would keep the first line waiting.
    const std::optional<std::uint64_t> bytes =
        named && parsed.Operands.size() == 1 && progress.Shown() ? KnownLengthOf(parsed.Operands[0]) : std::nullopt;
    // Captures by reference, so each call sees the current count and the bytes read so far.
    const auto figures = [&] { return TProgressFigures{done, files, reads.Bytes(), bytes}; };
    bool failed = false;
    bool mismatch = false;
    const bool allTaken = ForEachName(
        parsed, in, out, err,
        [&](const std::string& name) {
            try {
                // The callback that refreshes the line during a read is passed only when the line
                // is shown.
                const std::vector<TAlgorithmDigest> digests =
                    progress.Shown() ? NamedFileDigests(name, algorithms, in, reads, [&] { progress.Update(figures); })
                                     : NamedFileDigests(name, algorithms, in, reads);
                ++done;
                progress.BeforeOutput();
                if (digests.size() > 1)
                    out << TaggedDigestLines(digests, name, end);
                else
                    out << DigestLine(digests.front().Text, name, end) << static_cast<char>(end);
                progress.Update(figures);
                if (expected == parsed.Values.end())
                    return;
                // An empty result is no verdict: nothing is printed and the status stays as it
                // was.
                if (const std::optional<bool> matches =
                        ExpectedFileHashMatches(expected->second, digests.front().Text, algorithm)) {
                    out << (*matches ? "Expected hash matches the computed file hash, OK"
                                     : "Expected hash DOES NOT match the computed file hash!")
                        << static_cast<char>(end);
                    mismatch = !*matches;
                }
            } catch (const std::exception& error) {
                // A file that could not be read counts as done too, so three files with one
                // unreadable still reach 3 of 3.
                ++done;
                progress.BeforeError();
                out.flush();
                ReportError(err, error.what());
                failed = true;
            }
        },
        [&] { progress.BeforeError(); });
    // Failure outranks mismatch, and a refused name in the list counts as failure even when every
    // other file was digested.
    return failed || !allTaken ? kFailed : mismatch ? kMismatch : kAllWell;
}

} // namespace pondmark::cli
