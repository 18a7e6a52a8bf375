/*
 * Carries a hash from Reset through any number of Feed calls to one Finish, taking what differs
 * between algorithms from Traits. Feed adds to the bit length and passes the bytes on with the
 * partial block kept in block_; Finish pads that block with the length, writes the digest and
 * wipes the state. initialized_ is true from Reset until a wipe, and outside that span Feed and
 * Finish raise.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "hash/block_buffer.h"
#include "hash/byte_order.h"
#include "hash/dcp_hash.h"

namespace pondmark {

// A hash object for a Merkle-Damgard algorithm described by `Traits`:
//   Word, StateWords, BlockBytes, DigestBytes, LengthHalf (the type of each half of the bit
//   length), LittleEndian, Initial (the chaining values), Compress(state, blocks, count).
template <typename Traits> class TDCP_mdhash : public TDCP_hash {
public:
    using Word = typename Traits::Word;
    using LengthHalf = typename Traits::LengthHalf;

    ~TDCP_mdhash() override {
        if (initialized_)
            WipeState();
    }

    void Reset() override {
        WipeState();
        // Must follow WipeState, which zeroes the chaining values and clears initialized_.
        state_ = Traits::Initial;
        initialized_ = true;
    }

    void Feed(const void* buffer, std::uint64_t count) override {
        if (!initialized_)
            throw EDCP_hash("Hash not initialized");
        AddToBitLength(count);
        filled_ = static_cast<std::uint32_t>(hash_detail::AppendToBlocks<Traits::BlockBytes>(
            block_.data(), filled_, static_cast<const std::uint8_t*>(buffer), count, CompressInto(state_)));
    }

    void Finish(std::span<std::uint8_t> digest) override {
        if (!initialized_)
            throw EDCP_hash("Hash not initialized");
        // Checked before the padding changes the state, so after this error the caller can still
        // finish with a larger buffer.
        if (digest.size() < Traits::DigestBytes)
            throw EDCP_hash("Digest buffer too small");
        hash_detail::PadLastBlocks<Traits::BlockBytes>(block_.data(), filled_, LengthField(), CompressInto(state_));
        for (std::size_t i = 0; i < Traits::DigestBytes / sizeof(Word); ++i)
            Store(digest.data() + i * sizeof(Word), state_[i]);
        // Another message needs a Reset first.
        WipeState();
    }

    void Wipe() override { WipeState(); }

private:
    static constexpr std::size_t kHalfBits = sizeof(LengthHalf) * 8;

    static auto CompressInto(std::array<Word, Traits::StateWords>& state) {
        // The lambda refers to state_ itself, so compressing updates this object directly.
        return
            [&state](const std::uint8_t* blocks, std::size_t count) { Traits::Compress(state.data(), blocks, count); };
    }

    static void Store(std::uint8_t* bytes, auto word) {
        if constexpr (Traits::LittleEndian)
            hash_detail::StoreLittleEndian(bytes, word);
        else
            hash_detail::StoreBigEndian(bytes, word);
    }

    void AddToBitLength(std::uint64_t count) {
        const auto low = static_cast<LengthHalf>(count << 3);
        lengthLow_ += low;
        // The high half takes the bits shifted out of the low one, plus a carry when the low sum
        // wrapped. With 32-bit halves, 0x20000000 bytes give low 0 and high 1; adding 1 byte to a
        // low half of 0xFFFFFFF8 gives 0, which is less than 8, so 1 is carried.
        lengthHigh_ += static_cast<LengthHalf>(count >> (kHalfBits - 3)) + (lengthLow_ < low ? 1 : 0);
    }

    // Little-endian algorithms store the low half first, big-endian ones the high half.
    std::array<std::uint8_t, 2 * sizeof(LengthHalf)> LengthField() const {
        std::array<std::uint8_t, 2 * sizeof(LengthHalf)> field{};
        const bool lowFirst = Traits::LittleEndian;
        Store(field.data(), lowFirst ? lengthLow_ : lengthHigh_);
        Store(field.data() + sizeof(LengthHalf), lowFirst ? lengthHigh_ : lengthLow_);
        return field;
    }

    // Wipe is virtual; the destructor calls this non-virtual form.
    void WipeState() {
        lengthLow_ = lengthHigh_ = 0;
        filled_ = 0;
        block_.fill(0);
        state_.fill(0);
        initialized_ = false;
    }

    LengthHalf lengthHigh_ = 0;
    LengthHalf lengthLow_ = 0;
    std::uint32_t filled_ = 0;
    std::array<Word, Traits::StateWords> state_{};
    std::array<std::uint8_t, Traits::BlockBytes> block_{};
};

} // namespace pondmark
