/*
 * Prints the digest of each named file, or of standard input for "-", and can compare a single one
 * with an expected digest. The arguments are all checked before the first file is read. After that
 * a file that fails is reported and the next one is tried, so failures are gathered in flags and
 * settled in the exit status.
 */
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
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
    // Raised to upper case, so that file digests have one form in the output and in the comparison
    // with --expect.
    return UpperCaseAscii(FileDigestText(name, algorithm));
}

} // namespace

int RunFileCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err) {
    const TOption options[] = {kAlgorithmOption, {"--expect", "", true}};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.empty())
        throw UsageError("file needs at least one FILE");
    const auto expected = parsed.Values.find("--expect");
    if (expected != parsed.Values.end() && parsed.Operands.size() != 1)
        throw UsageError("--expect takes exactly one FILE");
    // Checked before any reading, so that a mistyped digest is not taken for a mismatch after a
    // long read. The digit count in the message is the length of a real digest: it depends on the
    // algorithm and not on the input, so a 20-byte digest gives 40.
    if (expected != parsed.Values.end() && !IsExpectedHashWellFormed(expected->second, algorithm))
        throw UsageError("--expect \"" + expected->second + "\" is not a " +
                         std::string(kHashAlgorithmCaptions[static_cast<std::size_t>(algorithm)]) + " digest of " +
                         std::to_string(DigestOfBytesHex("", algorithm).size()) + " hexadecimal digits");
    bool failed = false;
    bool mismatch = false;
    for (const std::string& name : parsed.Operands) {
        try {
            const std::string digest = DigestOf(name, algorithm, in);
            out << DigestLine(digest, name) << '\n';
            if (expected == parsed.Values.end())
                continue;
            // An empty answer prints no verdict and does not count as a mismatch.
            if (const std::optional<bool> matches = ExpectedFileHashMatches(expected->second, digest, algorithm)) {
                out << (*matches ? "Expected hash matches the computed file hash, OK"
                                 : "Expected hash DOES NOT match the computed file hash!")
                    << '\n';
                mismatch = !*matches;
            }
        } catch (const std::exception& error) {
            out.flush();
            ReportError(err, error.what());
            failed = true;
        }
    }
    // A failure outranks a mismatch: the status first tells whether every file could be read.
    return failed ? kFailed : mismatch ? kMismatch : kAllWell;
}

} // namespace pondmark::cli
