/*
 * Brings the line breaks of a text to CR LF, or cuts the text into its lines.
 */
#include "format/memo_text.h"

namespace pondmark {

std::string WithCrLfLineBreaks(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a\nb\r\n" becomes "a\r\nb\r\n"; a CR without an LF is copied as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            bytes += '\r';
        bytes += text[i];
    }
    return bytes;
}

// The lines are views into `text`, so its characters must outlive them.
std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A CR that ends the text without an LF is no line break and stays.
        if (!line.empty() && line.back() == '\r' && end != std::string_view::npos)
            line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

} // namespace pondmark
