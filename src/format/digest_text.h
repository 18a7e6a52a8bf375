#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pondmark {

// The expected-value edits hold exactly this when no expected value is given.
inline constexpr std::string_view kNoExpectedHash = "...";

// ASCII letters turned to upper case; every other byte kept.
std::string UpperCaseAscii(std::string_view text);

// Without the characters up to and including the space (control characters, line breaks,
// blanks) at both ends.
std::string_view TrimBlanks(std::string_view text);

// Compares an expected value, upper-cased and trimmed, with a digest text shown in upper case.
// None when the expected value is exactly "...".
std::optional<bool> ExpectedHashMatches(std::string_view expected, std::string_view upperCaseDigest);

} // namespace pondmark
