/*
 * Sends each row of a run to a CSV log and an HTML page at once. The constructor writes both
 * heads, Row and EmptyRows add to them, and Finish closes the page and commits. Errors from making
 * the logs wait in a list that Finish hands back.
 */
#include "reports/grid_logs.h"

#include "format/csv_export.h"
#include "format/html_text.h"

namespace pondmark {
namespace {

// A grid of the same columns with one data row, left empty.
TStringGrid EmptyRowOf(const TStringGrid& titles) {
    TStringGrid empty = titles;
    // Cutting down to the title row first drops the data rows the titles grid may bring, so row 1
    // is newly added.
    empty.SetRowCount(1);
    empty.SetRowCount(2);
    return empty;
}

} // namespace

TGridLogs::TGridLogs(const TGridLogNames& names, const TStringGrid& titles, std::string_view createdAt,
                     std::string htmlHead, std::string htmlEnd)
    : htmlEnd_(std::move(htmlEnd)), empty_(EmptyRowOf(titles)) {
    MakeStreamedReport(csv_, names.Csv, errors_);
    MakeStreamedReport(html_, names.Html, errors_);
    if (csv_) {
        csv_->Write(CsvLogFirstLine(createdAt) + "\r\n");
        csv_->Write(GridCsvLine(titles, 0));
    }
    if (html_) {
        html_->Write(htmlHead);
        html_->Write(HtmlTableRow(titles, 0));
    }
}

bool TGridLogs::HaveNoNames() const {
    // A log that was not made counts as having no name.
    return (!csv_ || csv_->HasNoName()) && (!html_ || html_->HasNoName());
}

void TGridLogs::Row(const TStringGrid& grid, int row) {
    if (csv_)
        csv_->Write(GridCsvLine(grid, row));
    if (html_)
        html_->Write(HtmlTableRow(grid, row));
}

void TGridLogs::EmptyRows(int count) {
    for (int i = 0; i < count; ++i)
        Row(empty_, 1);
}

std::vector<std::string> TGridLogs::Finish() {
    std::vector<std::string> errors = std::move(errors_);
    if (html_)
        html_->Write(htmlEnd_);
    CommitEach({&csv_, &html_}, errors);
    return errors;
}

} // namespace pondmark
