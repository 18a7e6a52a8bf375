#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "format/line_escape.h"
#include "hash/hash_algorithms.h"

namespace pondmark {

// A file's digests of several algorithms as lines of a list, one per algorithm in the order
// given, in the tagged form cksum writes: TAG (NAME) = DIGEST, each ended by `end`. Where the
// digest is the zero-byte text of an empty file, the line gives the algorithm's digest of empty
// input, which cksum -c and check read back.
std::string TaggedDigestLines(const std::vector<TAlgorithmDigest>& digests, std::string_view name, TLineEnd end);

} // namespace pondmark
