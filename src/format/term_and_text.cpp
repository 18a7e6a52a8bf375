/*
 * Lays out one help entry by appending to a single string, with lineStart marking where the
 * current line begins so that widths are counted per line.
 */
#include "format/term_and_text.h"

namespace pondmark {

std::string TermAndText(std::string_view term, std::string_view text, std::size_t column, std::size_t width) {
    std::string lines = "  ";
    lines.append(term);
    std::size_t lineStart = 0;
    if (lines.size() >= column) {
        lines += '\n';
        lineStart = lines.size();
    }
    lines.resize(lineStart + column, ' ');
    while (!text.empty()) {
        const std::size_t wordStart = text.find_first_not_of(' ');
        if (wordStart == std::string_view::npos)
            break;
        text.remove_prefix(wordStart);
        const std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(word.size());
        const std::size_t lineWidth = lines.size() - lineStart;
        // A line wider than `column` already holds a word. With column 10 and width 20, "alpha"
        // reaches 15, "beta" fits at exactly 20, and a further word wraps.
        if (lineWidth > column && lineWidth + 1 + word.size() > width) {
            lines += '\n';
            lineStart = lines.size();
            lines.append(column, ' ');
        } else if (lineWidth > column) {
            lines += ' ';
        }
        lines.append(word);
    }
    return lines += '\n';
}

} // namespace pondmark
