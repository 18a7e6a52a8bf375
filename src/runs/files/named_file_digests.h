#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hash/hash_algorithms.h"
#include "hash/read_counter.h"
#include "hash/stream.h"

namespace pondmark {

// "-" is standard input, read to its end as sha1sum reads it.
inline constexpr std::string_view kStandardInputName = "-";

// The digests of a file the user named, or of standard input for "-", each algorithm's from one
// read, in upper case and item order; the bytes read are added to `reads`, and `fed`, when given,
// is called after each piece fed. Raises what FileDigests raises.
std::vector<TAlgorithmDigest> NamedFileDigests(const std::string& name, THashAlgorithms algorithms,
                                               TStream& standardInput, TReadCounter& reads,
                                               const std::function<void()>& fed = {});

// The length of a file the user named, where it is known before the file is read: not of a
// pipe, standard input or a file that is not there.
std::optional<std::uint64_t> KnownLengthOf(const std::string& name);

} // namespace pondmark
