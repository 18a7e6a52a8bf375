#include <array>
#include <istream>
#include <ostream>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "hash/digest_hex.h"

namespace pondmark::cli {
namespace {

std::string DigestOfStream(std::istream& in, HashAlgorithm algorithm) {
    const auto hash = NewHashObject(algorithm);
    hash->Reset();
    std::array<char, 65536> chunk;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
        hash->Feed(chunk.data(), static_cast<std::uint64_t>(in.gcount()));
    if (in.bad())
        throw std::runtime_error("standard input could not be read");
    std::vector<std::uint8_t> digest(static_cast<std::size_t>(hash->HashSize() / 8));
    hash->Finish(digest);
    return DigestToHex(digest);
}

} // namespace

int RunTextCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out) {
    const TOption options[] = {kAlgorithmOption};
    const TArguments parsed = ParseArguments(arguments, options);
    const HashAlgorithm algorithm = AlgorithmOf(parsed);
    if (parsed.Operands.size() > 1)
        throw UsageError("text takes one TEXT; quote it when it holds spaces");
    out << (parsed.Operands.empty() ? DigestOfStream(in, algorithm) : DigestOfBytesHex(parsed.Operands[0], algorithm))
        << '\n';
    return kAllWell;
}

} // namespace pondmark::cli
