#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/files0_from.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "runs/files/expected_file_hash.h"

namespace pondmark::cli {
namespace {

// "-" is standard input, read to its end as sha1sum reads it.
constexpr std::string_view kStandardInputName = "-";

std::string DigestOf(const std::string& name, HashAlgorithm algorithm, TStream& in) {
    if (name == kStandardInputName)
        return StreamDigestHex(in, algorithm);
    return UpperCaseAscii(FileDigestText(name, algorithm));
}

} // namespace

int RunFileCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err) {
    const TOption options[] = {kAlgorithmOption, {"--expect", "", true}, kZeroOption, kFiles0FromOption};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.empty() && !parsed.Has(kFiles0FromOption.Long))
        throw UsageError("file needs at least one FILE");
    const auto expected = parsed.Values.find("--expect");
    if (expected != parsed.Values.end() && parsed.Operands.size() != 1)
        throw UsageError("--expect takes exactly one FILE");
    if (expected != parsed.Values.end() && !IsExpectedHashWellFormed(expected->second, algorithm))
        throw UsageError("--expect \"" + expected->second + "\" is not a " +
                         std::string(kHashAlgorithmCaptions[static_cast<std::size_t>(algorithm)]) + " digest of " +
                         std::to_string(DigestOfBytesHex("", algorithm).size()) + " hexadecimal digits");
    const TLineEnd end = LineEndOf(parsed);
    bool failed = false;
    bool mismatch = false;
    const bool allTaken = ForEachName(parsed, in, out, err, [&](const std::string& name) {
        try {
            const std::string digest = DigestOf(name, algorithm, in);
            out << DigestLine(digest, name, end) << static_cast<char>(end);
            if (expected == parsed.Values.end())
                return;
            if (const std::optional<bool> matches = ExpectedFileHashMatches(expected->second, digest, algorithm)) {
                out << (*matches ? "Expected hash matches the computed file hash, OK"
                                 : "Expected hash DOES NOT match the computed file hash!")
                    << static_cast<char>(end);
                mismatch = !*matches;
            }
        } catch (const std::exception& error) {
            out.flush();
            ReportError(err, error.what());
            failed = true;
        }
    });
    return failed || !allTaken ? kFailed : mismatch ? kMismatch : kAllWell;
}

} // namespace pondmark::cli
