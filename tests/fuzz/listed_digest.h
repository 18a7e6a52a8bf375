#pragma once

#include <algorithm>

#include "fuzz_require.h"
#include "hash/file_digest.h"
#include "runs/check/digest_list.h"

namespace pondmark::fuzz {

// What every entry of a list holds, whatever the list held: a name the system can open (not
// empty, no NUL), and an upper-case digest of its algorithm's length, or none for an empty file.
inline void RequireWellFormed(const TListedDigest& listed, std::optional<HashAlgorithm> forced) {
    Require(!listed.Name.empty(), "an entry names a file");
    Require(listed.Name.find('\0') == std::string::npos, "no name holds a NUL");
    if (!listed.Algorithm) {
        Require(listed.Digest.empty(), "an empty file has no digest");
        return;
    }
    Require(!forced || *forced == *listed.Algorithm, "the named algorithm is the entry's");
    Require(listed.Digest.size() == DigestOfBytesHex("", *listed.Algorithm).size(), "the digest has its length");
    Require(std::all_of(listed.Digest.begin(), listed.Digest.end(),
                        [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }),
            "the digest is upper-case hexadecimal");
}

inline bool SameEntry(const TListedDigest& a, const TListedDigest& b) {
    return a.Name == b.Name && a.Algorithm == b.Algorithm && a.Digest == b.Digest;
}

} // namespace pondmark::fuzz
