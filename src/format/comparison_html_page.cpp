#include "format/comparison_html_page.h"

#include "format/html_log.h"
#include "format/html_text.h"
#include "format/product.h"

namespace pondmark {
std::string ComparisonHtmlPage(const TStringGrid& gridA, const TStringGrid& gridB, const TComparisonPageTexts& texts) {
    THtmlLog page(kMainWindowCaption, texts.CreatedAt);
    page.Line("<p><strong>File and Hash Comparisons of " + HtmlEscape(texts.FolderA) + " and " +
              HtmlEscape(texts.FolderB) + "</strong></p>");
    // The header cells stay open, Table A's header row too, and "&" is written as it is: readers
    // of these pages expect them so.
    page.Line("<p>Table A</p>");
    for (std::string_view header : {"<table border=1>", "<tr>", "<td>ID", "<td>File Path & Name", "<td>Hash"})
        page.Line(header);
    page.GridRows(gridA);
    page.Line("</table>");
    page.Line("<p>Total Files : " + std::to_string(gridA.RowCount() - 1) + "</p>");
    page.Line("<p>Table B</p>");
    for (std::string_view header : {"<table border=1>", "<tr>", "<td>ID", "<td>File Path & Name", "<td>Hash", "</tr>"})
        page.Line(header);
    page.GridRows(gridB);
    page.Line("</table>");
    page.Line("<p>Total Files : " + std::to_string(gridB.RowCount() - 1) + "</p>");
    page.Line("<p>Result? : " + HtmlEscape(texts.Result) + "</p>");
    return page.Finish();
}

} // namespace pondmark
