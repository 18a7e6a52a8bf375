#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pondmark {

// Two upper-case hexadecimal digits per byte, high nibble first, in digest order.
std::string DigestToHex(std::span<const std::uint8_t> digest);

// The same in lower case, as the streaming routines give it.
std::string DigestToLowerHex(std::span<const std::uint8_t> digest);

// Whether `text` is what one of the two above writes: not empty, two digits a byte, all of the
// case `upper` says; only such a text turns into bytes and back unchanged.
bool IsDigestHex(std::string_view text, bool upper);
// Writes the hex.size() / 2 bytes of `hex`, a text IsDigestHex takes in the case `upper` says, at
// `out`.
void DigestHexToBytes(std::string_view hex, bool upper, char* out);
// Appends two digits of the case `upper` says for each byte of `bytes`.
void AppendDigestHex(std::string_view bytes, bool upper, std::string& out);

} // namespace pondmark
