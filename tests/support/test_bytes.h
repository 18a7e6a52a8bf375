#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pondmark::test {

// Reproducible bytes for a seed.
std::string RandomBytes(std::size_t count, std::uint64_t seed);

std::string Repeated(char byte, std::size_t count);

// Byte i is (i × 31 + 7) mod 256: bytes that any other tool can make again, to take digests of
// them from outside the program.
std::string PatternBytes(std::size_t count);

} // namespace pondmark::test
