#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pondmark::test {

// Reproducible bytes for a seed.
std::string RandomBytes(std::size_t count, std::uint64_t seed);

std::string Repeated(char byte, std::size_t count);

} // namespace pondmark::test
