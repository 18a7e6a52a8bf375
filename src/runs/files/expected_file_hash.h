#pragma once

#include <optional>
#include <string_view>

#include "hash/hash_algorithm.h"

namespace pondmark {

// The expected-value check of a file's digest as shown (upper case): as ExpectedHashMatches,
// and a zero-byte file, which shows no digest, also matches the algorithm's digest of empty
// input. None when the expected value is exactly "...".
std::optional<bool> ExpectedFileHashMatches(std::string_view expected, std::string_view shownDigest,
                                            HashAlgorithm algorithm);

// Whether an expected value can be checked at all: "...", or a digest of the algorithm's length
// in hexadecimal (any case, blanks around it).
bool IsExpectedHashWellFormed(std::string_view expected, HashAlgorithm algorithm);

} // namespace pondmark
