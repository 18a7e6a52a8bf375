/*
 * Checks an expected hash against a file's shown digest, and whether it has the form of a digest
 * at all.
 */
#include "runs/files/expected_file_hash.h"

#include <algorithm>

#include "format/digest_text.h"
#include "hash/file_digest.h"

namespace pondmark {

std::optional<bool> ExpectedFileHashMatches(std::string_view expected, std::string_view shownDigest,
                                            HashAlgorithm algorithm) {
    const std::optional<bool> matches = ExpectedHashMatches(expected, shownDigest);
    // Only a mismatch on the zero-byte text goes on to a second comparison.
    if (!matches || *matches || shownDigest != UpperCaseAscii(kZeroByteFileDigest))
        return matches;
    return ExpectedHashMatches(expected, DigestOfBytesHex("", algorithm));
}

bool IsExpectedHashWellFormed(std::string_view expected, HashAlgorithm algorithm) {
    if (expected == kNoExpectedHash)
        return true;
    const std::string_view digest = TrimBlanks(expected);
    const auto hexDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    // A digest's length does not depend on its input, so that of empty input gives it: 40 digits
    // for SHA-1.
    return digest.size() == DigestOfBytesHex("", algorithm).size() &&
           std::all_of(digest.begin(), digest.end(), hexDigit);
}

} // namespace pondmark
