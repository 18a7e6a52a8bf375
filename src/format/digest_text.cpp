/*
 * Prepares digest texts for comparison by upper-casing ASCII letters and trimming blanks, and
 * checks an expected value against a computed digest.
 */
#include "format/digest_text.h"

#include "format/ascii_case.h"

namespace pondmark {

std::string UpperCaseAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = UpperAscii(c);
    return upper;
}

std::string_view TrimBlanks(std::string_view text) {
    // Compared as unsigned, so that bytes of 128 and up are not taken for blanks where char is
    // signed.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The result is a view into the caller's text and is valid only as long as that text is.
    return text;
}

std::optional<bool> ExpectedHashMatches(std::string_view expected, std::string_view upperCaseDigest) {
    // Tested before any trimming, so "..." with a blank beside it is compared as a digest. An
    // empty expected value is compared too.
    if (expected == kNoExpectedHash)
        return std::nullopt;
    // Kept in a named variable because TrimBlanks returns a view into it.
    const std::string upper = UpperCaseAscii(expected);
    return TrimBlanks(upper) == upperCaseDigest;
}

} // namespace pondmark
