/*
 * Escapes plain text for HTML and writes a grid's cells as table rows, each cell passing through
 * HtmlEscape.
 */
#include "format/html_text.h"

namespace pondmark {

std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each source character is looked at once, so the "&" of a reference just written is not
    // escaped again: "a<b" becomes "a&lt;b".
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string HtmlTableRows(const TStringGrid& grid) {
    std::string rows;
    // Row 0 is read through Cell like the others, whereas the CSV export takes its titles from
    // TitleText.
    for (int row = 0; row < grid.RowCount(); ++row) {
        rows += "<tr>\r\n";
        for (int col = 0; col < grid.ColCount(); ++col)
            rows += "<td>" + HtmlEscape(grid.Cell(col, row)) + "</td>\r\n";
        rows += "</tr>\r\n";
    }
    return rows;
}

} // namespace pondmark
