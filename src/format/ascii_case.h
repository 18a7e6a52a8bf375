#pragma once

namespace pondmark {

// Case folded for the ASCII letters only. Bytes from 0x80 up are left as they are: names are the
// file system's bytes, and folding them would need to know their encoding.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace pondmark
