/*
 * Builds byte strings that come out the same on every run, from a seed, one repeated byte or a
 * formula.
 */
#include "support/test_bytes.h"

#include <random>

namespace pondmark::test {

std::string RandomBytes(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

std::string Repeated(char byte, std::size_t count) {
    return std::string(count, byte);
}

std::string PatternBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // Byte 0 is 7, byte 8 is 255 and byte 9 wraps from 286 to 30.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    return bytes;
}

} // namespace pondmark::test
