/*
 * Splits a command's arguments into option values and operands, then reads typed settings out of
 * them. ParseArguments judges only the form, by the option table the command hands it;
 * AlgorithmOf, JobsOf and the rest look a value up by its long name, supply the default when it is
 * absent and refuse what they cannot use. A bad value is thus noticed only when its reader is
 * called, so a command should call its readers before it starts work.
 */
#include "cli/cli_options.h"

#include <charconv>

#include "format/digest_text.h"

namespace pondmark::cli {
namespace {

// More threads than this only cost memory.
constexpr int kMostJobs = 1024;

// An empty name matches nothing and is refused, so "md5," and "md5,,sha1" are wrong arguments for
// AlgorithmsOf.
HashAlgorithm AlgorithmNamed(std::string_view name) {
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

} // namespace

TArguments ParseArguments(std::span<const std::string> arguments, std::span<const TOption> options) {
    TArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            parsed.Operands.insert(parsed.Operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   arguments.end());
            break;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            parsed.Operands.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        // A long name ends at the first '=', a short one after two characters: "--csv=a=b" gives
        // --csv and "a=b", and both "-j4" and "-j=4" give -j and "4".
        const std::string_view name = std::string_view(argument).substr(0, argument.starts_with("--") ? equals : 2);
        const TOption* option = nullptr;
        for (const TOption& candidate : options)
            if (name == candidate.Long || (!candidate.Short.empty() && name == candidate.Short))
                option = &candidate;
        if (name == kHelpOption.Long || name == kHelpOption.Short)
            option = &kHelpOption;
        if (option == nullptr)
            throw UsageError("unknown option \"" + argument + "\"");
        std::string value;
        if (option->TakesValue) {
            // An attached value wins, even an empty one: "--mask=" does not take the next
            // argument. Without one, the next argument is taken whatever it looks like, "--"
            // included.
            if (name.size() < argument.size())
                value = argument.substr(name.size() + (argument[name.size()] == '=' ? 1 : 0));
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                throw UsageError(std::string(name) + " needs a value");
        } else if (name.size() < argument.size()) {
            // Short flags cannot be joined: "-zh" is -z with "h" left over.
            throw UsageError(std::string(option->Long) + " takes no value");
        }
        // Comes after the value check, so "--help=x" is a usage error.
        if (option == &kHelpOption)
            throw HelpRequest();
        parsed.Values[std::string(option->Long)] = value;
    }
    return parsed;
}

HashAlgorithm AlgorithmOf(const TArguments& arguments) {
    const auto given = arguments.Values.find(kAlgorithmOption.Long);
    if (given == arguments.Values.end())
        return HashAlgorithm::SHA1;
    if (given->second.find(',') != std::string::npos)
        throw UsageError("-a \"" + given->second +
                         "\": this command takes one algorithm; file, files and disk "
                         "take several");
    return AlgorithmNamed(given->second);
}

THashAlgorithms AlgorithmsOf(const TArguments& arguments) {
    const auto given = arguments.Values.find(kAlgorithmOption.Long);
    if (given == arguments.Values.end())
        return HashAlgorithm::SHA1;
    THashAlgorithms algorithms;
    std::string_view names = given->second;
    for (;;) {
        const std::size_t comma = names.find(',');
        // For "md5,sha256" the first pass adds MD5 and drops four characters; the second finds no
        // comma, adds SHA-256 and returns.
        algorithms.Add(AlgorithmNamed(names.substr(0, comma)));
        if (comma == std::string_view::npos)
            return algorithms;
        names.remove_prefix(comma + 1);
    }
}

int JobsOf(const TArguments& arguments) {
    const auto given = arguments.Values.find(kJobsOption.Long);
    if (given == arguments.Values.end())
        return 0;
    const std::string& text = given->second;
    int jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // from_chars stops at the first character it cannot use, so "4x" is caught by end; a number
    // too large for int is caught by error. 0 is refused because JobsOf returns it for an absent
    // option.
    if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMostJobs)
        throw UsageError("--jobs takes a number of files from 1 to " + std::to_string(kMostJobs) + ", not \"" + text +
                         "\"");
    return jobs;
}

TLineEnd LineEndOf(const TArguments& arguments) {
    return arguments.Has(kZeroOption.Long) ? TLineEnd::Nul : TLineEnd::LineBreak;
}

bool ShowsProgress(const TArguments& arguments, bool errorIsTerminal) {
    if (arguments.Has(kProgressOption.Long) && arguments.Has(kNoProgressOption.Long))
        throw UsageError("--progress and --no-progress exclude each other");
    return arguments.Has(kProgressOption.Long) || (errorIsTerminal && !arguments.Has(kNoProgressOption.Long));
}

} // namespace pondmark::cli
