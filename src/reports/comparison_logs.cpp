/*
 * Streams two grids into a CSV log each and one shared HTML page. The page holds A's table before
 * B's, so the calls must come as A's rows, EndOfA, B's rows, Finish. Whichever call comes first
 * makes the files through Begin, and a log that was not made is passed over from then on.
 */
#include "reports/comparison_logs.h"

#include "format/csv_export.h"
#include "format/html_text.h"

namespace pondmark {

TComparisonLogs::TComparisonLogs(const TComparisonLogNames& names, const TStringGrid& titlesA,
                                 const TStringGrid& titlesB, const TComparisonPageTexts& texts)
    : names_(names), createdAt_(texts.CreatedAt), folderA_(texts.FolderA), folderB_(texts.FolderB), titlesA_(titlesA),
      titlesB_(titlesB) {
    // Row 0 holds the titles, the only row of these copies that is used.
    titlesA_.SetRowCount(1);
    titlesB_.SetRowCount(1);
}

void TComparisonLogs::Begin() {
    if (begun_)
        return;
    // Set before the files are made, so a log that failed is not tried again and its error is
    // noted once.
    begun_ = true;
    MakeStreamedReport(csvA_, names_.CsvA, errors_);
    MakeStreamedReport(csvB_, names_.CsvB, errors_);
    MakeStreamedReport(html_, names_.Html, errors_);
    const std::string firstLine = CsvLogFirstLine(createdAt_) + "\r\n";
    if (csvA_) {
        csvA_->Write(firstLine);
        csvA_->Write(GridCsvLine(titlesA_, 0));
    }
    if (csvB_) {
        csvB_->Write(firstLine);
        csvB_->Write(GridCsvLine(titlesB_, 0));
    }
    if (html_) {
        // The result is left empty because the verdict is known only at Finish, which writes it at
        // the page's end.
        html_->Write(ComparisonHtmlPageHead({createdAt_, folderA_, folderB_, {}}));
        html_->Write(HtmlTableRow(titlesA_, 0));
    }
}

void TComparisonLogs::RowOfA(const TStringGrid& grid, int row) {
    Begin();
    if (csvA_)
        csvA_->Write(GridCsvLine(grid, row));
    if (html_)
        html_->Write(HtmlTableRow(grid, row));
}

void TComparisonLogs::EndOfA(int rowsOfA) {
    Begin();
    if (html_) {
        html_->Write(ComparisonHtmlPageBetween(rowsOfA));
        html_->Write(HtmlTableRow(titlesB_, 0));
    }
}

void TComparisonLogs::RowOfB(const TStringGrid& grid, int row) {
    Begin();
    if (csvB_)
        csvB_->Write(GridCsvLine(grid, row));
    if (html_)
        html_->Write(HtmlTableRow(grid, row));
}

std::vector<std::string> TComparisonLogs::Finish(int rowsOfB, std::string_view result) {
    // With no rows told in either tree, this is what makes the logs, headers included.
    Begin();
    std::vector<std::string> errors = std::move(errors_);
    if (html_)
        html_->Write(ComparisonHtmlPageEnd(rowsOfB, result));
    CommitEach({&csvA_, &csvB_, &html_}, errors);
    return errors;
}

} // namespace pondmark
