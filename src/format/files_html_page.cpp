#include "format/files_html_page.h"

#include "format/html_text.h"
#include "format/product.h"
#include "format/text_file.h"

namespace pondmark {

std::string FilesHtmlPage(const TStringGrid& grid, std::string_view caption, std::string_view createdAt,
                          std::string_view folder) {
    std::string page;
    const auto line = [&page](std::string_view text) { page.append(text).append("\r\n"); };
    line("<html>");
    line("<title>Pondmark HTML Output</title>");
    line("<body>");
    line("<br />");
    line("<p><strong>" + HtmlEscape(caption) + ". Log Created: " + HtmlEscape(createdAt) + "</strong></p>");
    line("<p><strong>File and Hash listing for: " + HtmlEscape(folder) + "</strong></p>");
    line("<table border=1>");
    // The header cells and row stay open, and name five columns where the rows have six: readers
    // of these pages expect them so.
    for (std::string_view header : {"<tr>", "<td>ID", "<td>File Name", "<td>File Path", "<td>Hash", "<td>Size"})
        line(header);
    page += HtmlTableRows(grid);
    line("</table>");
    line("</body>");
    line("</html>");
    return page;
}

void SaveFilesHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt,
                      std::string_view folder) {
    SaveTextFile(fileName, FilesHtmlPage(grid, kMainWindowCaption, createdAt, folder));
}

} // namespace pondmark
