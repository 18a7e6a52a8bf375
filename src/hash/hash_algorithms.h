#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "hash/hash_algorithm.h"

namespace pondmark {

// Algorithms whose digests one read of the same bytes gives. Each is held once, and they are told
// in item order (MD5, SHA-1, SHA-256, SHA-512) whatever order they were named in, so that the
// lines of one file come in the same order from every run.
class THashAlgorithms {
public:
    THashAlgorithms() = default;
    // One algorithm is a set of one; a value outside 0 to 3, as a choice with none selected
    // gives, is none.
    THashAlgorithms(HashAlgorithm algorithm) { Add(algorithm); }

    void Add(HashAlgorithm algorithm) { bits_ |= BitOf(algorithm); }
    bool Has(HashAlgorithm algorithm) const { return (bits_ & BitOf(algorithm)) != 0; }
    THashAlgorithms Without(HashAlgorithm algorithm) const {
        THashAlgorithms rest = *this;
        rest.bits_ &= static_cast<std::uint8_t>(~BitOf(algorithm));
        return rest;
    }
    int Count() const { return std::popcount(bits_); }
    bool Empty() const { return bits_ == 0; }
    // The first in item order, of a set that is not empty.
    HashAlgorithm First() const { return static_cast<HashAlgorithm>(std::countr_zero(bits_)); }
    std::vector<HashAlgorithm> List() const {
        std::vector<HashAlgorithm> list;
        for (const HashAlgorithm algorithm : kHashAlgorithms)
            if (Has(algorithm))
                list.push_back(algorithm);
        return list;
    }

    bool operator==(const THashAlgorithms&) const = default;

private:
    static std::uint8_t BitOf(HashAlgorithm algorithm) {
        const auto item = static_cast<unsigned>(algorithm);
        return item < kHashAlgorithms.size() ? static_cast<std::uint8_t>(1u << item) : 0;
    }

    std::uint8_t bits_ = 0;
};

// The digest of one algorithm, as text.
struct TAlgorithmDigest {
    HashAlgorithm Algorithm = HashAlgorithm::SHA1;
    std::string Text;

    bool operator==(const TAlgorithmDigest&) const = default;
};

} // namespace pondmark
