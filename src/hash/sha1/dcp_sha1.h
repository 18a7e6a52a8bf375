/*
 * Supplies the SHA-1 parameters and block function to the shared hash template, leaving the class
 * only its identity and self-check.
 */
#pragma once

#include "hash/md_hash.h"
#include "hash/sha1/sha1_compress.h"

namespace pondmark {

struct Sha1Traits {
    using Word = std::uint32_t;
    using LengthHalf = std::uint32_t;
    static constexpr std::size_t StateWords = 5;
    static constexpr std::size_t BlockBytes = 64;
    static constexpr std::size_t DigestBytes = 20;
    static constexpr bool LittleEndian = false;
    static constexpr std::array<Word, StateWords> Initial = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476,
                                                             0xc3d2e1f0};
    // `count` is in 64-byte blocks, not bytes, and `state` is updated in place.
    static void Compress(Word* state, const std::uint8_t* blocks, std::size_t count) {
        hash_detail::Sha1Compress(state, blocks, count);
    }
};

class TDCP_sha1 final : public TDCP_mdhash<Sha1Traits> {
public:
    int Id() const override { return 2; }
    std::string_view Algorithm() const override { return "SHA1"; }
    // In bits, unlike DigestBytes: 160 / 8 = 20.
    int HashSize() const override { return 160; }
    bool SelfCheck() const override;
};

} // namespace pondmark
