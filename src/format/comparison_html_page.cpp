/*
 * Builds one HTML page out of three fixed pieces, with each grid's table rows between them.
 * ComparisonHtmlPage joins everything in one go; a caller that writes as it goes can emit the same
 * pieces in the same order. Tags opened in one piece are closed in a later one, so the order
 * matters.
 */
#include "format/comparison_html_page.h"

#include <initializer_list>

#include "format/html_log.h"
#include "format/html_text.h"
#include "format/product.h"

namespace pondmark {
namespace {

// The views may point into strings built in the call itself, such as TotalLine's. Those live until
// the call's full expression ends, and the text is copied here before that.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}

std::string TotalLine(int rows) {
    return "<p>Total Files : " + std::to_string(rows) + "</p>";
}

} // namespace

std::string ComparisonHtmlPageHead(const TComparisonPageTexts& texts) {
    THtmlLog page(kMainWindowCaption, texts.CreatedAt);
    page.Line("<p><strong>File and Hash Comparisons of " + HtmlEscape(texts.FolderA) + " and " +
              HtmlEscape(texts.FolderB) + "</strong></p>");
    // The header cells stay open, Table A's header row too, and "&" is written as it is: readers
    // of these pages expect them so.
    page.Line("<p>Table A</p>");
    for (std::string_view header : {"<table border=1>", "<tr>", "<td>ID", "<td>File Path & Name", "<td>Hash"})
        page.Line(header);
    return page.Opened();
}

std::string ComparisonHtmlPageBetween(int rowsOfA) {
    return Lines({"</table>", TotalLine(rowsOfA), "<p>Table B</p>", "<table border=1>", "<tr>", "<td>ID",
                  "<td>File Path & Name", "<td>Hash", "</tr>"});
}

std::string ComparisonHtmlPageEnd(int rowsOfB, std::string_view result) {
    return Lines({"</table>", TotalLine(rowsOfB), "<p>Result? : " + HtmlEscape(result) + "</p>"}) +
           std::string(THtmlLog::Closing());
}

// Row 0 holds the titles and is not a file, so a grid of 4 rows reports a total of 3.
std::string ComparisonHtmlPage(const TStringGrid& gridA, const TStringGrid& gridB, const TComparisonPageTexts& texts) {
    return ComparisonHtmlPageHead(texts) + HtmlTableRows(gridA) + ComparisonHtmlPageBetween(gridA.RowCount() - 1) +
           HtmlTableRows(gridB) + ComparisonHtmlPageEnd(gridB.RowCount() - 1, texts.Result);
}

} // namespace pondmark
