#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/hash_algorithm.h"

namespace pondmark {

// The lines of a list's text, each without its line break (LF or CR LF).
std::vector<std::string_view> ListLines(std::string_view text);

// The algorithm whose digests have this many hexadecimal digits.
std::optional<HashAlgorithm> AlgorithmOfLength(std::size_t hexDigits);

// `text` as a digest of `algorithm` in upper case; none when it is not hexadecimal of that
// algorithm's length.
std::optional<std::string> DigestField(std::string_view text, HashAlgorithm algorithm);

// No file name holds a NUL: the system would end the name there, and another file be checked.
bool HoldsNul(std::string_view text);

} // namespace pondmark
