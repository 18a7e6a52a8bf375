/*
 * Describes MD5 to the TDCP_mdhash template, which does the buffering, padding and output, and
 * sends its blocks to the compression path in use.
 */
#pragma once

#include "hash/md5/md5_compress.h"
#include "hash/md_hash.h"

namespace pondmark {

struct Md5Traits {
    using Word = std::uint32_t;
    using LengthHalf = std::uint32_t;
    static constexpr std::size_t StateWords = 4;
    static constexpr std::size_t BlockBytes = 64;
    // Four state words of 4 bytes make 16, so the digest is the whole state.
    static constexpr std::size_t DigestBytes = 16;
    static constexpr bool LittleEndian = true;
    static constexpr std::array<Word, StateWords> Initial = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    static void Compress(Word* state, const std::uint8_t* blocks, std::size_t count) {
        hash_detail::Md5Compress(state, blocks, count);
    }
};

class TDCP_md5 final : public TDCP_mdhash<Md5Traits> {
public:
    int Id() const override { return 16; }
    std::string_view Algorithm() const override { return "MD5"; }
    // In bits, unlike DigestBytes: 16 * 8 = 128.
    int HashSize() const override { return 128; }
    bool SelfCheck() const override;
};

} // namespace pondmark
