#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/hash_algorithm.h"

namespace pondmark {

// One more digest a list gives of a file, beside the first.
struct TFurtherDigest {
    HashAlgorithm Algorithm;
    std::string Digest; // upper case
};

// A file a digest list names, with what it should be.
struct TListedDigest {
    std::string Name; // as the list writes it, escapes undone
    // From the line's tag, its column or its digest's length; none for a line that says the file
    // is empty.
    std::optional<HashAlgorithm> Algorithm;
    std::string Digest; // upper case; empty when the line says the file is empty
    // The digests of other algorithms the line gives (a hashdeep row has one per column): the
    // file is what the list says only when each matches too.
    std::vector<TFurtherDigest> FurtherDigests;
    // The file's length, where the list gives it.
    std::optional<std::uint64_t> Size;
    // The list did not name the algorithm: it was told from the digest's length, and a list of
    // another algorithm with digests of that length would read as files that changed.
    bool AlgorithmGuessed = false;
};

// What one line (or one record of a CSV log) of a list holds.
struct TListLine {
    enum TKind { Entry, Ignored, Malformed } Kind = Ignored;
    TListedDigest Listed;
};

// The lines of a digest list as md5sum -c, sha1sum -c and cksum -c read them: "DIGEST  NAME" and
// "DIGEST *NAME", "DIGEST NAME" (BSD's md5 -r), the tagged "SHA256 (NAME) = DIGEST" for each of
// the four algorithms, also as OpenSSL writes it ("SHA256(NAME)= DIGEST"), a name with a
// backslash or a line break escaped behind a leading "\", blanks before it all, and "NOT
// COMPUTED, ZERO BYTE FILE" for an empty file. Blank lines and "#" comments are passed over; so
// are the rows of a FileS CSV log that hold no digest, when the list is one (its name is Path and
// File Name). A hashdeep list (its first line is "%%%% HASHDEEP-1.0") gives each row's size and
// every digest of its columns that is of one of the program's algorithms.
// `forced` is the algorithm the user named; a digest of another length is then malformed, and of
// a hashdeep row only the digest of that algorithm is read.
std::vector<TListLine> ReadDigestList(std::string_view text, std::optional<HashAlgorithm> forced);

} // namespace pondmark
