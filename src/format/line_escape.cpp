#include "format/line_escape.h"

#include <algorithm>

#include "platform/path_separator.h"

namespace pondmark {
namespace {

constexpr bool kEscapesBackslash = platform::kPathSeparator != '\\';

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

std::optional<std::string> WithoutEscapes(std::string_view name) {
    std::string plain;
    plain.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '\\') {
            plain += name[i];
            continue;
        }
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

std::string DigestLine(std::string_view digest, std::string_view name, TLineEnd end) {
    if (end == TLineEnd::LineBreak)
        return DigestLine(digest, name);
    return std::string(digest).append("  ").append(name);
}

} // namespace pondmark
