/*
 * Converts between bytes and hexadecimal text of one chosen case. Both writing directions use the
 * digit tables, while checking and decoding share DigitValue, so IsDigestHex accepts just the
 * digits that DigestHexToBytes can decode.
 */
#include "hash/digest_hex.h"

#include <algorithm>

namespace pondmark {
namespace {

constexpr const char* kUpperDigits = "0123456789ABCDEF";
constexpr const char* kLowerDigits = "0123456789abcdef";

// Gives -1 for a letter of the other case: 'C' is 12 when `upper` is set, 'c' is not a digit then.
int DigitValue(char c, bool upper) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char ten = upper ? 'A' : 'a';
    return c >= ten && c < ten + 6 ? c - ten + 10 : -1;
}

std::string ToHex(std::span<const std::uint8_t> digest, const char* digits) {
    std::string text(digest.size() * 2, '\0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 0x0F];
    }
    return text;
}

} // namespace

std::string DigestToHex(std::span<const std::uint8_t> digest) {
    return ToHex(digest, kUpperDigits);
}

std::string DigestToLowerHex(std::span<const std::uint8_t> digest) {
    return ToHex(digest, kLowerDigits);
}

bool IsDigestHex(std::string_view text, bool upper) {
    return !text.empty() && text.size() % 2 == 0 &&
           std::all_of(text.begin(), text.end(), [upper](char c) { return DigitValue(c, upper) >= 0; });
}

// Does not check for the -1 of DigitValue, so `hex` must have passed IsDigestHex with the same
// `upper`. "4F" becomes 4 << 4 | 15, which is 79.
void DigestHexToBytes(std::string_view hex, bool upper, char* out) {
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        *out++ = static_cast<char>(DigitValue(hex[i], upper) << 4 | DigitValue(hex[i + 1], upper));
}

void AppendDigestHex(std::string_view bytes, bool upper, std::string& out) {
    const char* digits = upper ? kUpperDigits : kLowerDigits;
    for (const char byte : bytes) {
        // A plain char may be negative, which would index before the digit table.
        const auto value = static_cast<unsigned char>(byte);
        out += digits[value >> 4];
        out += digits[value & 0x0F];
    }
}

} // namespace pondmark
