/*
 * Prints the digest of a text given as the one operand, or of standard input when there is none.
 */
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/commands.h"

namespace pondmark::cli {

int RunTextCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out) {
    const TOption options[] = {kAlgorithmOption};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.size() > 1)
        throw UsageError("text takes one TEXT; quote it when it holds spaces");
    // What counts is whether an operand is there: an empty one ("") is digested as no bytes,
    // without reading standard input.
    out << (parsed.Operands.empty() ? StreamDigestHex(in, algorithm) : DigestOfBytesHex(parsed.Operands[0], algorithm))
        << '\n';
    return kAllWell;
}

} // namespace pondmark::cli
