#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "hash/hash_algorithm.h"
#include "runs/check/digest_list.h"

namespace pondmark {

// Whether a list's first line (without its line break) says it is a list of known files as
// hashdeep writes it: "%%%% HASHDEEP-1.0".
bool IsHashdeepFirstLine(std::string_view line);

// The lines of such a list, read one after the other as TListLines reads a list. A column line
// ("%%%% size,md5,sha256,filename") says what the rows after it hold, the file name last: all the
// rest of the row, commas and all. A row gives its size and its MD5, SHA-1 and SHA-256 digests
// (only that of `forced` when the user named one); other columns (tiger, whirlpool) are passed
// over. "##" comments hold no file.
class THashdeepLines {
public:
    explicit THashdeepLines(std::optional<HashAlgorithm> forced) : forced_(forced) {}
    TListLine Read(std::string_view line);

    // What a row holds in one of its columns before the file name.
    struct TColumn {
        enum TKind { Size, Digest, Other } Kind = Other;
        HashAlgorithm Algorithm = HashAlgorithm::MD5; // of a Digest column
    };

private:
    std::optional<HashAlgorithm> forced_;
    // None before the first column line, and after one that cannot be read.
    std::optional<std::vector<TColumn>> columns_;
};

} // namespace pondmark
