#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "runs/compare/file_comparison.h"

namespace pondmark::cli {

int RunCompareFilesCommand(std::span<const std::string> arguments, std::ostream& out) {
    const TOption options[] = {kAlgorithmOption};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.size() != 2)
        throw UsageError("compare-files takes two FILEs, A and B");
    const std::string& nameA = parsed.Operands[0];
    const std::string& nameB = parsed.Operands[1];
    const std::string digestA = UpperCaseAscii(FileDigestText(nameA, algorithm));
    const std::string digestB = UpperCaseAscii(FileDigestText(nameB, algorithm));
    const std::string result = CompareTwoHashes(digestA, digestB);
    // The saved result's three lines, each on a line of its own whatever the names hold.
    std::string text = FileComparisonText(OnOneLine(nameA), digestA, OnOneLine(nameB), digestB, result);
    std::erase(text, '\r');
    // As on a digest line, a line whose name had to be escaped begins with a backslash.
    const auto mark = [](const std::string& name) { return NeedsEscaping(name) ? "\\" : ""; };
    const std::string_view lines = text;
    const std::size_t lineB = lines.find('\n') + 1;
    out << mark(nameA) << lines.substr(0, lineB) << mark(nameB) << lines.substr(lineB);
    return result == "MATCH!" ? kAllWell : kMismatch;
}

} // namespace pondmark::cli
