/*
 * Collects an HTML page in one string: the constructor writes the shared opening, callers append
 * lines or grid rows, and Finish adds the closing lines and moves the string out, so it comes
 * last.
 */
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

// The text goes in as markup, so callers escape data first.
void THtmlLog::Line(std::string_view text) {
    page_.append(text).append("\r\n");
}

void THtmlLog::GridRows(const TStringGrid& grid) {
    page_ += HtmlTableRows(grid);
}

std::string THtmlLog::Finish() {
    page_ += Closing();
    return std::move(page_);
}

} // namespace pondmark
