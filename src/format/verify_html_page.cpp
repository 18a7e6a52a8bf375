/*
 * Builds the page in output order on one THtmlLog, whose Finish gives the text; `list` and
 * `counts` are escaped here, while `caption` and `createdAt` are handed over as given.
 */
#include "format/verify_html_page.h"

#include "format/html_log.h"
#include "format/html_text.h"

namespace pondmark {

std::string VerifyHtmlPage(const TStringGrid& grid, std::string_view caption, std::string_view createdAt,
                           std::string_view list, std::string_view counts) {
    THtmlLog page(caption, createdAt);
    page.Line("<p><strong>Verification of: " + HtmlEscape(list) + "</strong></p>");
    page.Line("<p>" + HtmlEscape(counts) + "</p>");
    page.Line("<table border=1>");
    page.GridRows(grid);
    page.Line("</table>");
    return page.Finish();
}

} // namespace pondmark
