/*
 * Writes digest lines and messages so that a file name cannot split them, and undoes the escapes
 * again. NeedsEscaping decides for the whole line: if it holds, OnOneLine rewrites the name and a
 * leading backslash marks the line as one whose name WithoutEscapes can restore.
 * WithControlsEscaped builds on OnOneLine for display.
 */
#include "format/line_escape.h"

#include <algorithm>

#include "platform/path_separator.h"

namespace pondmark {
namespace {

// NeedsEscaping and OnOneLine must both follow this constant, or a line could be marked as escaped
// while its name is not.
constexpr bool kEscapesBackslash = platform::kPathSeparator != '\\';

// U+0080 to U+009F, as UTF-8: a terminal may take U+009B for the start of a control sequence.
bool IsC1ControlAt(std::string_view text, std::size_t at) {
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    return static_cast<unsigned char>(text[at]) == 0xc2 && next >= 0x80 && next <= 0x9f;
}

// The high four bits give the first digit: byte 27 is written as \x1b. Returning the string lets
// calls be nested for a two-byte character.
std::string& AppendHex(std::string& into, char c) {
    constexpr char kDigits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    into.append("\\x").push_back(kDigits[byte >> 4]);
    into.push_back(kDigits[byte & 15]);
    return into;
}

} // namespace

std::string OnOneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\\' && kEscapesBackslash)
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

std::string WithControlsEscaped(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // These go through OnOneLine so that the platform's rule for backslashes holds here too.
        // Further down, a two-byte control is written whole, and the ++i there skips its second
        // byte.
        if (c == '\\' || c == '\n' || c == '\r')
            shown += OnOneLine(text.substr(i, 1));
        else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f')
            AppendHex(shown, c);
        else if (IsC1ControlAt(text, i))
            AppendHex(AppendHex(shown, c), text[++i]);
        else
            shown += c;
    }
    return shown;
}

std::string ShortenedForMessage(std::string_view name) {
    constexpr std::size_t kMostCharacters = 200;
    std::size_t characters = 0;
    // The cut falls where character 201 begins, so no UTF-8 sequence is split; a name of exactly
    // 200 characters is returned whole.
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A character begins at every byte but UTF-8's continuation bytes.
        if ((static_cast<unsigned char>(name[i]) & 0xc0) != 0x80 && ++characters > kMostCharacters)
            return std::string(name.substr(0, i)) + "...";
    }
    return std::string(name);
}

std::optional<std::string> WithoutEscapes(std::string_view name) {
    std::string plain;
    plain.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '\\') {
            plain += name[i];
            continue;
        }
        // Steps onto the character behind the backslash, so both are consumed together: two
        // backslashes and an n give one backslash and an n, not a line break.
        if (++i == name.size())
            return std::nullopt;
        switch (name[i]) {
        case '\\':
            plain += '\\';
            break;
        case 'n':
            plain += '\n';
            break;
        case 'r':
            plain += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return plain;
}

bool NeedsEscaping(std::string_view name) {
    // One pass over the name: find_first_of looks the escaped characters up for every byte.
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return c == '\n' || c == '\r' || (kEscapesBackslash && c == '\\'); });
}

std::string DigestLine(std::string_view digest, std::string_view name) {
    const bool escape = NeedsEscaping(name);
    std::string line;
    // Room for the marker, the digest, two blanks and the name; escapes may still make the string
    // grow.
    line.reserve(1 + digest.size() + 2 + name.size());
    if (escape)
        line.push_back('\\');
    line.append(digest).append("  ");
    if (escape)
        line += OnOneLine(name);
    else
        line.append(name);
    return line;
}

std::string TaggedDigestLine(std::string_view tag, std::string_view digest, std::string_view name, TLineEnd end) {
    const bool escape = end == TLineEnd::LineBreak && NeedsEscaping(name);
    std::string line = escape ? "\\" : "";
    line.append(tag).append(" (");
    if (escape)
        line += OnOneLine(name);
    else
        line.append(name);
    return line.append(") = ").append(digest);
}

std::string DigestLine(std::string_view digest, std::string_view name, TLineEnd end) {
    // The overload without an end does the escaping, and lines ended by NUL bypass it.
    if (end == TLineEnd::LineBreak)
        return DigestLine(digest, name);
    return std::string(digest).append("  ").append(name);
}

} // namespace pondmark
