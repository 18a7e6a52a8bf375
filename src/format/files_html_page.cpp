#include "format/files_html_page.h"

#include "format/html_log.h"
#include "format/html_text.h"
#include "format/product.h"

namespace pondmark {

std::string FilesHtmlPageHead(std::string_view caption, std::string_view createdAt, std::string_view folder) {
    THtmlLog page(caption, createdAt);
    page.Line("<p><strong>File and Hash listing for: " + HtmlEscape(folder) + "</strong></p>");
    page.Line("<table border=1>");
    // The header cells and row stay open, and name five columns where the rows have six: readers
    // of these pages expect them so.
    for (std::string_view header : {"<tr>", "<td>ID", "<td>File Name", "<td>File Path", "<td>Hash", "<td>Size"})
        page.Line(header);
    return page.Opened();
}

std::string FilesHtmlPageEnd() {
    return "</table>\r\n" + std::string(THtmlLog::Closing());
}

std::string FilesHtmlPage(const TStringGrid& grid, std::string_view caption, std::string_view createdAt,
                          std::string_view folder) {
    return FilesHtmlPageHead(caption, createdAt, folder) + HtmlTableRows(grid) + FilesHtmlPageEnd();
}

} // namespace pondmark
