#include "reports/comparison_logs.h"

#include "format/csv_export.h"
#include "format/html_text.h"

namespace pondmark {

TComparisonLogs::TComparisonLogs(const TComparisonLogNames& names, const TStringGrid& titlesA,
                                 const TStringGrid& titlesB, const TComparisonPageTexts& texts)
    : csvA_(StreamedReportOf(names.CsvA, errors_)), csvB_(StreamedReportOf(names.CsvB, errors_)),
      html_(StreamedReportOf(names.Html, errors_)), titlesB_(titlesB) {
    titlesB_.SetRowCount(1);
    const std::string firstLine = CsvLogFirstLine(texts.CreatedAt) + "\r\n";
    if (csvA_) {
        csvA_->Write(firstLine);
        csvA_->Write(GridCsvLine(titlesA, 0));
    }
    if (csvB_) {
        csvB_->Write(firstLine);
        csvB_->Write(GridCsvLine(titlesB, 0));
    }
    if (html_) {
        html_->Write(ComparisonHtmlPageHead(texts));
        html_->Write(HtmlTableRow(titlesA, 0));
    }
}

void TComparisonLogs::RowOfA(const TStringGrid& grid, int row) {
    if (csvA_)
        csvA_->Write(GridCsvLine(grid, row));
    if (html_)
        html_->Write(HtmlTableRow(grid, row));
}

void TComparisonLogs::EndOfA(int rowsOfA) {
    if (html_) {
        html_->Write(ComparisonHtmlPageBetween(rowsOfA));
        html_->Write(HtmlTableRow(titlesB_, 0));
    }
}

void TComparisonLogs::RowOfB(const TStringGrid& grid, int row) {
    if (csvB_)
        csvB_->Write(GridCsvLine(grid, row));
    if (html_)
        html_->Write(HtmlTableRow(grid, row));
}

std::vector<std::string> TComparisonLogs::Finish(int rowsOfB, std::string_view result) {
    std::vector<std::string> errors = std::move(errors_);
    if (html_)
        html_->Write(ComparisonHtmlPageEnd(rowsOfB, result));
    CommitEach({&csvA_, &csvB_, &html_}, errors);
    return errors;
}

} // namespace pondmark
