#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The Merkle-Damgard framing that every algorithm here shares: bytes collect in a block buffer,
// full blocks go to the algorithm's compression routine, and the end is padded with 0x80, zeros
// and the message length. `compress(blocks, count)` compresses `count` consecutive blocks.
namespace pondmark::hash_detail {

// Adds `count` bytes to a buffer that holds `filled` bytes. Whole blocks are compressed straight
// from the caller's memory, without a copy. Returns how many bytes the buffer holds afterwards.
template <std::size_t BlockBytes, typename Compress>
std::size_t AppendToBlocks(std::uint8_t* block, std::size_t filled, const std::uint8_t* data, std::uint64_t count,
                           Compress&& compress) {
    if (count == 0)
        return filled;
    if (filled > 0) {
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(count, BlockBytes - filled));
        std::memcpy(block + filled, data, take);
        filled += take;
        data += take;
        count -= take;
        if (filled < BlockBytes)
            return filled;
        compress(block, 1);
        filled = 0;
    }
    const std::uint64_t whole = count / BlockBytes;
    if (whole > 0) {
        compress(data, static_cast<std::size_t>(whole));
        data += whole * BlockBytes;
        count -= whole * BlockBytes;
    }
    std::memcpy(block, data, static_cast<std::size_t>(count));
    return static_cast<std::size_t>(count);
}

// Pads the buffered tail and compresses the last block or two: 0x80, zeros, then `lengthField`
// in the last bytes of the block; when the tail leaves no room for the field, one more block.
template <std::size_t BlockBytes, std::size_t LengthBytes, typename Compress>
void PadLastBlocks(std::uint8_t* block, std::size_t filled, const std::array<std::uint8_t, LengthBytes>& lengthField,
                   Compress&& compress) {
    block[filled++] = 0x80;
    if (filled > BlockBytes - LengthBytes) {
        std::memset(block + filled, 0, BlockBytes - filled);
        compress(block, 1);
        filled = 0;
    }
    std::memset(block + filled, 0, BlockBytes - LengthBytes - filled);
    std::memcpy(block + BlockBytes - LengthBytes, lengthField.data(), LengthBytes);
    compress(block, 1);
}

} // namespace pondmark::hash_detail
