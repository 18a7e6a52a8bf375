/*
 * Turns text and grids into HTML for the logs; HtmlTableRows joins the output of HtmlTableRow,
 * which passes each cell through HtmlEscape.
 */
#include "format/html_text.h"

namespace pondmark {

std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each source character is looked at once, so the ampersand of a reference just written is not
    // escaped again. Other bytes pass unchanged, which keeps UTF-8 intact.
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

std::string HtmlTableRow(const TStringGrid& grid, int row) {
    std::string text = "<tr>\r\n";
    for (int col = 0; col < grid.ColCount(); ++col)
        text += "<td>" + HtmlEscape(grid.Cell(col, row)) + "</td>\r\n";
    text += "</tr>\r\n";
    return text;
}

std::string HtmlTableRows(const TStringGrid& grid) {
    std::string rows;
    for (int row = 0; row < grid.RowCount(); ++row)
        rows += HtmlTableRow(grid, row);
    return rows;
}

} // namespace pondmark
