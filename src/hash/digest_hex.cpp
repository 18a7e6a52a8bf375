/*
 * Writes digests as hexadecimal text; both public functions share one routine and differ only in
 * the table of digits they pass.
 */
#include "hash/digest_hex.h"

namespace pondmark {
namespace {

std::string ToHex(std::span<const std::uint8_t> digest, const char* digits) {
    std::string text(digest.size() * 2, '\0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // The byte 0xA7 gives 'A' here and '7' next.
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 0x0F];
    }
    return text;
}

} // namespace

std::string DigestToHex(std::span<const std::uint8_t> digest) {
    return ToHex(digest, "0123456789ABCDEF");
}

std::string DigestToLowerHex(std::span<const std::uint8_t> digest) {
    return ToHex(digest, "0123456789abcdef");
}

} // namespace pondmark
