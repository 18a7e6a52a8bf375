#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pondmark {

// Two upper-case hexadecimal digits per byte, high nibble first, in digest order.
std::string DigestToHex(std::span<const std::uint8_t> digest);

// The same in lower case, as the streaming routines give it.
std::string DigestToLowerHex(std::span<const std::uint8_t> digest);

} // namespace pondmark
