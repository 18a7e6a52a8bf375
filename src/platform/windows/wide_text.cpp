/*
 * Converts between UTF-8 and UTF-16 by way of single code points. WideFromUtf8 has DecodeAt read
 * one code point and move the index on, then writes it as one unit or as a surrogate pair;
 * Utf8FromWide joins pairs and has AppendUtf8 write the bytes. Neither reports an error: malformed
 * UTF-8 becomes U+FFFD, while lone surrogates pass both ways unchanged.
 */
#include "platform/windows/wide_text.h"

#include <cstdint>

namespace pondmark::platform::windows {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point that starts at text[i], and the bytes it takes; a byte that starts no valid
// sequence stands for U+FFFD and takes one byte.
char32_t DecodeAt(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The leading one bits of the first byte give the length; a continuation byte, or 0xF8 and
    // above, gives 0.
    int length = lead < 0x80             ? 1
                 : (lead & 0xE0) == 0xC0 ? 2
                 : (lead & 0xF0) == 0xE0 ? 3
                 : (lead & 0xF8) == 0xF0 ? 4
                                         : 0;
    // The length is checked against the end first, so the loop below never reads past the text.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if (!IsContinuation(next)) {
            // Steps over the lead byte alone, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and code points beyond Unicode name nothing.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused. Surrogates are
    // let through on purpose, as WideFromUtf8 needs them.
    if (code < kSmallest[length] || code > 0x10FFFF) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(length);
    return code;
}

void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring wide;
    // Enough for the whole result: no byte yields more than one unit, and four bytes yield two.
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = DecodeAt(text, i);
        if (code < 0x10000) {
            // A lone surrogate, written as WTF-8 writes it, comes back as itself.
            wide += static_cast<wchar_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = static_cast<std::uint16_t>(text[i]);
        // A high surrogate at the very end, or before anything but a low one, falls to the other
        // branch and is written alone in three bytes.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(static_cast<std::uint16_t>(text[i + 1]))) {
            const char32_t low = static_cast<std::uint16_t>(text[++i]);
            AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

} // namespace pondmark::platform::windows
