#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "format/line_escape.h"
#include "hash/hash_algorithm.h"
#include "hash/hash_algorithms.h"

namespace pondmark::cli {

// Wrong arguments: the message, then the usage lines.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --help or -h among a command's options: the command's help is printed in its place. It wins
// over every argument but an unknown option before it, as in the standard tools.
struct HelpRequest {};

struct TOption {
    std::string_view Long;  // "--algorithm"
    std::string_view Short; // "-a", or empty
    bool TakesValue;
};

struct TArguments {
    std::map<std::string, std::string, std::less<>> Values; // by long name, the last one given
    std::vector<std::string> Operands;

    bool Has(std::string_view option) const { return Values.count(option) != 0; }
};

// Options may stand anywhere among the operands ("--name=value" or "--name value"); "--" ends
// them; "-" alone is an operand. Every command takes --help and -h: they raise HelpRequest.
TArguments ParseArguments(std::span<const std::string> arguments, std::span<const TOption> options);

// md5, sha1, sha256, sha512 in any case, also the captions SHA-1 and SHA256 and the like;
// SHA-1 when the arguments name none.
HashAlgorithm AlgorithmOf(const TArguments& arguments);

// The same for a command that digests one read with several algorithms: a comma-separated set
// of those names, in any order ("md5,sha256"); SHA-1 when the arguments name none.
THashAlgorithms AlgorithmsOf(const TArguments& arguments);

inline constexpr TOption kAlgorithmOption{"--algorithm", "-a", true};
inline constexpr TOption kJobsOption{"--jobs", "-j", true};
inline constexpr TOption kZeroOption{"--zero", "-z", false};
inline constexpr TOption kHelpOption{"--help", "-h", false};
inline constexpr TOption kProgressOption{"--progress", "", false};
inline constexpr TOption kNoProgressOption{"--no-progress", "", false};

// How many files to digest at once: the number --jobs gives (1 or more), or 0 for as suits each
// device when it is absent.
int JobsOf(const TArguments& arguments);

// How the lines the command writes end: with a NUL under --zero, otherwise with a line break.
TLineEnd LineEndOf(const TArguments& arguments);

// Whether the command keeps a progress line on standard error: with --progress, never with
// --no-progress (the two exclude each other), and otherwise when standard error is a terminal.
bool ShowsProgress(const TArguments& arguments, bool errorIsTerminal);

} // namespace pondmark::cli
