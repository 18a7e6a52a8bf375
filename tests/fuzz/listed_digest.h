#pragma once

#include <algorithm>

#include "fuzz_require.h"
#include "hash/file_digest.h"
#include "runs/check/digest_list.h"

namespace pondmark::fuzz {

inline void RequireDigestOf(HashAlgorithm algorithm, const std::string& digest) {
    Require(digest.size() == DigestOfBytesHex("", algorithm).size(), "the digest has its length");
    Require(std::all_of(digest.begin(), digest.end(),
                        [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }),
            "the digest is upper-case hexadecimal");
}

// What every entry of a list holds, whatever the list held: a name the system can open (not
// empty, no NUL), and upper-case digests of their algorithms' lengths, each algorithm once, or
// none for an empty file; an algorithm told from a digest's length only where the user named
// none and the line one digest.
inline void RequireWellFormed(const TListedDigest& listed, std::optional<HashAlgorithm> forced) {
    Require(!listed.Name.empty(), "an entry names a file");
    Require(listed.Name.find('\0') == std::string::npos, "no name holds a NUL");
    if (!listed.Algorithm) {
        Require(listed.Digest.empty() && listed.FurtherDigests.empty() && !listed.Size && !listed.AlgorithmGuessed,
                "an empty file has no digest");
        return;
    }
    Require(!forced || *forced == *listed.Algorithm, "the named algorithm is the entry's");
    Require(!forced || listed.FurtherDigests.empty(), "the named algorithm's digest alone is checked");
    Require(!listed.AlgorithmGuessed || (!forced && listed.FurtherDigests.empty() && !listed.Size),
            "only a digest alone has its algorithm guessed");
    RequireDigestOf(*listed.Algorithm, listed.Digest);
    for (std::size_t i = 0; i < listed.FurtherDigests.size(); ++i) {
        const TFurtherDigest& further = listed.FurtherDigests[i];
        Require(further.Algorithm != *listed.Algorithm, "each algorithm once");
        for (std::size_t j = 0; j < i; ++j)
            Require(further.Algorithm != listed.FurtherDigests[j].Algorithm, "each algorithm once");
        RequireDigestOf(further.Algorithm, further.Digest);
    }
}

inline bool SameEntry(const TListedDigest& a, const TListedDigest& b) {
    return a.Name == b.Name && a.Algorithm == b.Algorithm && a.Digest == b.Digest;
}

} // namespace pondmark::fuzz
