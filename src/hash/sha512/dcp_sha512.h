/*
 * Supplies the SHA-512 parameters and block function to the shared hash template. The state and
 * its template instance sit in a base class, and the final class adds the identity and self-check.
 */
#pragma once

#include "hash/md_hash.h"
#include "hash/sha512/sha512_compress.h"

namespace pondmark {

struct Sha512Traits {
    using Word = std::uint64_t;
    using LengthHalf = std::uint64_t;
    static constexpr std::size_t StateWords = 8;
    static constexpr std::size_t BlockBytes = 128;
    // All 8 words of 8 bytes are output, with no truncation.
    static constexpr std::size_t DigestBytes = 64;
    static constexpr bool LittleEndian = false;
    // The upper half of each word equals the SHA-256 initial word at the same index, which helps
    // to check the table.
    static constexpr std::array<Word, StateWords> Initial = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                                                             0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                                                             0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
    // `count` is in 128-byte blocks, twice the size that SHA-256 takes.
    static void Compress(Word* state, const std::uint8_t* blocks, std::size_t count) {
        hash_detail::Sha512Compress(state, blocks, count);
    }
};

// The SHA-512 state over 128-byte blocks with a 128-bit length.
class TDCP_sha512base : public TDCP_mdhash<Sha512Traits> {};

class TDCP_sha512 final : public TDCP_sha512base {
public:
    int Id() const override { return 30; }
    std::string_view Algorithm() const override { return "SHA512"; }
    // In bits: 64 bytes * 8.
    int HashSize() const override { return 512; }
    bool SelfCheck() const override;
};

} // namespace pondmark
