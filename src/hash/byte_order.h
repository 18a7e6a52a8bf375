/*
 * Loads and stores integers in a fixed byte order on any machine, copying their bytes and swapping
 * them where the machine's own order differs. `Word` is a 32-bit or 64-bit unsigned integer, the
 * types ByteSwap takes.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace pondmark::hash_detail {

inline std::uint32_t ByteSwap(std::uint32_t word) {
    return __builtin_bswap32(word);
}
inline std::uint64_t ByteSwap(std::uint64_t word) {
    return __builtin_bswap64(word);
}

// The copy lets `bytes` start at any address. On a little-endian machine the bytes 12 34 56 78
// arrive as 0x78563412 and are swapped to 0x12345678.
template <typename Word> inline Word LoadBigEndian(const std::uint8_t* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::big ? word : ByteSwap(word);
}

template <typename Word> inline Word LoadLittleEndian(const std::uint8_t* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? word : ByteSwap(word);
}

template <typename Word> inline void StoreBigEndian(std::uint8_t* bytes, Word word) {
    if constexpr (std::endian::native != std::endian::big)
        word = ByteSwap(word);
    std::memcpy(bytes, &word, sizeof word);
}

template <typename Word> inline void StoreLittleEndian(std::uint8_t* bytes, Word word) {
    if constexpr (std::endian::native != std::endian::little)
        word = ByteSwap(word);
    std::memcpy(bytes, &word, sizeof word);
}

} // namespace pondmark::hash_detail
