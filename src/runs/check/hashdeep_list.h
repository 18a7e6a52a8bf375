#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "hash/hash_algorithm.h"
#include "runs/check/digest_list.h"

namespace pondmark {

// A list of known files as hashdeep writes it: its first line is "%%%% HASHDEEP-1.0".
bool IsHashdeepList(std::string_view text);

// Its lines as ReadDigestList gives them. A column line ("%%%% size,md5,sha256,filename") says
// what the rows after it hold, the file name last: all the rest of the row, commas and all. A
// row gives its size and its MD5, SHA-1 and SHA-256 digests (only that of `forced` when the user
// named one); other columns (tiger, whirlpool) are passed over. "##" comments hold no file.
std::vector<TListLine> HashdeepListLines(std::string_view text, std::optional<HashAlgorithm> forced);

} // namespace pondmark
