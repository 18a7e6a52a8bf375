/*
 * Supplies the SHA-256 parameters and block function to the shared hash template, leaving the
 * class only its identity and self-check.
 */
#pragma once

#include "hash/md_hash.h"
#include "hash/sha256/sha256_compress.h"

namespace pondmark {

struct Sha256Traits {
    using Word = std::uint32_t;
    using LengthHalf = std::uint32_t;
    static constexpr std::size_t StateWords = 8;
    static constexpr std::size_t BlockBytes = 64;
    // The whole state is output: 8 words of 4 bytes.
    static constexpr std::size_t DigestBytes = 32;
    static constexpr bool LittleEndian = false;
    static constexpr std::array<Word, StateWords> Initial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // Takes whole blocks only; `count` = 2 reads 128 bytes.
    static void Compress(Word* state, const std::uint8_t* blocks, std::size_t count) {
        hash_detail::Sha256Compress(state, blocks, count);
    }
};

class TDCP_sha256 final : public TDCP_mdhash<Sha256Traits> {
public:
    int Id() const override { return 28; }
    std::string_view Algorithm() const override { return "SHA256"; }
    // In bits, so eight times DigestBytes.
    int HashSize() const override { return 256; }
    bool SelfCheck() const override;
};

} // namespace pondmark
