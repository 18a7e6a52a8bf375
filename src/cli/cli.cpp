#include "cli/cli.h"

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "cli/cli_escape.h"
#include "format/digest_text.h"
#include "hash/digest_hex.h"
#include "hash/file_digest.h"
#include "hash/hash_path.h"

namespace pondmark::cli {
namespace {

constexpr std::string_view kUsage = "Usage: pondmark-cli text [-a ALGO] [TEXT]\n"
                                    "       pondmark-cli file [-a ALGO] [--expect HEX] FILE...\n"
                                    "       pondmark-cli --help | --version\n";

constexpr std::string_view kHelp =
    "Pondmark proves that data is unchanged by its MD5, SHA-1, SHA-256 or SHA-512 digest.\n"
    "\n"
    "  text [TEXT]             the digest of TEXT's bytes; of standard input when TEXT is absent\n"
    "  file FILE...            one line per file: the digest, two spaces, the name\n"
    "  -a, --algorithm ALGO    md5, sha1, sha256 or sha512, in any case (also SHA-1); default sha1\n"
    "  --expect HEX            with one FILE: say whether its digest is HEX (case and blanks around\n"
    "                          it do not matter; \"...\" means no expected value)\n"
    "  --help, --version\n"
    "\n"
    "Digests are upper-case hexadecimal; an empty file shows NOT COMPUTED, ZERO BYTE FILE.\n"
    "A name holding a backslash or a line break is escaped, and its line begins with \\.\n"
    "Exit status: 0 all is well, 1 a digest differs from --expect, 2 a file could not be\n"
    "digested or the arguments are wrong.\n";

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    HashAlgorithm Algorithm = HashAlgorithm::SHA1;
    std::optional<std::string> Expected;
    std::vector<std::string> Operands;
};

HashAlgorithm ParseAlgorithm(std::string_view name) {
    const std::string upper = UpperCaseAscii(name);
    if (upper == "MD5")
        return HashAlgorithm::MD5;
    if (upper == "SHA1" || upper == "SHA-1")
        return HashAlgorithm::SHA1;
    if (upper == "SHA256" || upper == "SHA-256")
        return HashAlgorithm::SHA256;
    if (upper == "SHA512" || upper == "SHA-512")
        return HashAlgorithm::SHA512;
    throw UsageError("unknown algorithm \"" + std::string(name) + "\"; use md5, sha1, sha256 or sha512");
}

// Options may stand anywhere among the operands; "--" ends them.
Options ParseOptions(std::span<const std::string> arguments, bool acceptsExpect) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&](std::string_view option) -> std::string {
            if (argument.size() > option.size() && argument.compare(0, option.size(), option) == 0 &&
                argument[option.size()] == '=')
                return argument.substr(option.size() + 1);
            if (i + 1 == arguments.size())
                throw UsageError(std::string(option) + " needs a value");
            return arguments[++i];
        };
        const auto is = [&](std::string_view option) {
            return argument == option || (option.starts_with("--") && argument.starts_with(std::string(option) + "="));
        };
        if (argument == "--") {
            options.Operands.insert(options.Operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                    arguments.end());
            break;
        } else if (is("-a") || is("--algorithm")) {
            options.Algorithm = ParseAlgorithm(value(argument.starts_with("--") ? "--algorithm" : "-a"));
        } else if (acceptsExpect && is("--expect")) {
            options.Expected = value("--expect");
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw UsageError("unknown option \"" + argument + "\"");
        } else {
            options.Operands.push_back(argument);
        }
    }
    return options;
}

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

int RunText(std::span<const std::string> arguments, std::istream& in, std::ostream& out) {
    const Options options = ParseOptions(arguments, false);
    if (options.Operands.size() > 1)
        throw UsageError("text takes one TEXT; quote it when it holds spaces");
    out << (options.Operands.empty() ? DigestOfStream(in, options.Algorithm)
                                     : DigestOfBytesHex(options.Operands[0], options.Algorithm))
        << '\n';
    return kAllWell;
}

int RunFile(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const Options options = ParseOptions(arguments, true);
    if (options.Operands.empty())
        throw UsageError("file needs at least one FILE");
    if (options.Expected && options.Operands.size() != 1)
        throw UsageError("--expect takes exactly one FILE");
    bool failed = false;
    bool mismatch = false;
    for (const std::string& name : options.Operands) {
        try {
            const std::string digest = UpperCaseAscii(FileDigestText(name, options.Algorithm));
            out << DigestLine(digest, name) << '\n';
            if (!options.Expected)
                continue;
            if (const std::optional<bool> matches = ExpectedHashMatches(*options.Expected, digest)) {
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

} // namespace

int Run(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        const std::string_view command = arguments.empty() ? std::string_view() : arguments[0];
        if (command == "--help" || command == "-h") {
            out << kUsage << '\n' << kHelp;
            return kAllWell;
        }
        if (command == "--version") {
            out << "pondmark-cli " << PONDMARK_VERSION << "\n";
            for (int i = 0; i < static_cast<int>(kHashAlgorithmCaptions.size()); ++i)
                out << kHashAlgorithmCaptions[i] << ": " << HashPathName(ActiveHashPath(static_cast<HashAlgorithm>(i)))
                    << "\n";
            return kAllWell;
        }
        if (command == "text")
            return RunText(arguments.subspan(1), in, out);
        if (command == "file")
            return RunFile(arguments.subspan(1), out, err);
        throw UsageError(command.empty() ? "no command given" : "unknown command \"" + std::string(command) + "\"");
    } catch (const UsageError& error) {
        err << "pondmark-cli: " << error.what() << '\n' << kUsage;
    } catch (const std::exception& error) {
        err << "pondmark-cli: " << error.what() << '\n';
    }
    return kFailed;
}

} // namespace pondmark::cli
