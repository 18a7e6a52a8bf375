#include "format/html_log.h"

#include "format/html_text.h"

namespace pondmark {

THtmlLog::THtmlLog(std::string_view caption, std::string_view createdAt) {
    Line("<html>");
    Line("<title>Pondmark HTML Output</title>");
    Line("<body>");
    Line("<br />");
    Line("<p><strong>" + HtmlEscape(caption) + ". Log Created: " + HtmlEscape(createdAt) + "</strong></p>");
}

void THtmlLog::Line(std::string_view text) { page_.append(text).append("\r\n"); }

void THtmlLog::GridRows(const TStringGrid& grid) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        Line("<tr>");
        for (int col = 0; col < grid.ColCount(); ++col)
            Line("<td>" + HtmlEscape(grid.Cell(col, row)) + "</td>");
        Line("</tr>");
    }
}

std::string THtmlLog::Finish() {
    Line("</body>");
    Line("</html>");
    return std::move(page_);
}

} // namespace pondmark
