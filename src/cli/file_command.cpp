#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"

namespace pondmark::cli {

int RunFileCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const TOption options[] = {kAlgorithmOption, {"--expect", "", true}};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.empty())
        throw UsageError("file needs at least one FILE");
    const auto expected = parsed.Values.find("--expect");
    if (expected != parsed.Values.end() && parsed.Operands.size() != 1)
        throw UsageError("--expect takes exactly one FILE");
    bool failed = false;
    bool mismatch = false;
    for (const std::string& name : parsed.Operands) {
        try {
            const std::string digest = UpperCaseAscii(FileDigestText(name, algorithm));
            out << DigestLine(digest, name) << '\n';
            if (expected == parsed.Values.end())
                continue;
            if (const std::optional<bool> matches = ExpectedHashMatches(expected->second, digest)) {
                out << (*matches ? "Expected hash matches the computed file hash, OK"
                                 : "Expected hash DOES NOT match the computed file hash!")
                    << '\n';
                mismatch = !*matches;
            }
        } catch (const std::exception& error) {
            out.flush();
            err << "pondmark-cli: " << error.what() << '\n';
            failed = true;
        }
    }
    return failed ? kFailed : mismatch ? kMismatch : kAllWell;
}

} // namespace pondmark::cli
