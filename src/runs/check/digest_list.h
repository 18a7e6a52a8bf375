#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/hash_algorithm.h"

namespace pondmark {

// A file a digest list names, with what it should be.
struct TListedDigest {
    std::string Name; // as the list writes it, escapes undone
    // From the line's tag or its digest's length; none for a line that says the file is empty.
    std::optional<HashAlgorithm> Algorithm;
    std::string Digest; // upper case; empty when the line says the file is empty
};

// What one line (or one record of a CSV log) of a list holds.
struct TListLine {
    enum TKind { Entry, Ignored, Malformed } Kind = Ignored;
    TListedDigest Listed;
};

// The lines of a digest list as sha1sum -c and cksum -c read them: "DIGEST  NAME" and
// "DIGEST *NAME", the tagged "SHA256 (NAME) = DIGEST" for each of the four algorithms, a name
// with a backslash or a line break escaped behind a leading "\", and "NOT COMPUTED, ZERO BYTE
// FILE" for an empty file. Blank lines and "#" comments are passed over; so are the rows of a
// FileS CSV log that hold no digest, when the list is one (its name is Path and File Name).
// `forced` is the algorithm the user named; a digest of another length is then malformed.
std::vector<TListLine> ReadDigestList(std::string_view text, std::optional<HashAlgorithm> forced);

} // namespace pondmark
