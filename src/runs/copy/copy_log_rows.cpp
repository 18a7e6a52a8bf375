/*
 * Turns each result row into CSV and HTML text at once and appends it to one spill file per wanted
 * log, from which the text is later handed out in pieces. A single two-row grid is reused
 * throughout: row 0 holds the titles, and row 1 is overwritten for each result.
 */
#include "runs/copy/copy_log_rows.h"

#include <stdexcept>

#include "format/csv_export.h"
#include "format/html_text.h"

namespace pondmark {

TCopyLogRows::TCopyLogRows(std::shared_ptr<const platform::TOutputFolder> csvFolder,
                           std::shared_ptr<const platform::TOutputFolder> htmlFolder) {
    const std::shared_ptr<const platform::TOutputFolder> folders[2] = {std::move(csvFolder), std::move(htmlFolder)};
    for (int log = Csv; log <= Html; ++log) {
        if (!folders[log])
            continue;
        std::error_code error;
        spills_[log].emplace(folders[log], error);
        if (error)
            throw std::system_error(error, "the rows of the log cannot be set aside in " + folders[log]->Path());
    }
    // The title row: the titles in the CSV log, empty cells in the HTML one.
    if (spills_[Csv])
        spills_[Csv]->Write(GridCsvLine(row_, 0));
    if (spills_[Html])
        spills_[Html]->Write(HtmlTableRow(row_, 0));
}

void TCopyLogRows::Add(int row, const TCopyRow& cells) {
    // Cleared first, so that the rows filled in below do not repeat the previous result.
    for (int col = kCopyId; col <= kCopyDates; ++col)
        row_.SetCell(col, 1, {});
    // Row numbers that were skipped become empty rows: with 3 written and row 6 added, rows 4 and
    // 5 go out blank. Rows must arrive in ascending order, since the files are only appended to.
    while (rowsWritten_ + 1 < row)
        WriteRow();
    for (int col = kCopyId; col <= kCopyDates; ++col)
        row_.SetCell(col, 1, std::string(cells[static_cast<std::size_t>(col)]));
    WriteRow();
}

void TCopyLogRows::WriteRow() {
    if (spills_[Csv])
        spills_[Csv]->Write(GridCsvLine(row_, 1));
    if (spills_[Html])
        spills_[Html]->Write(HtmlTableRow(row_, 1));
    // Counted once per row, whichever logs are written.
    ++rowsWritten_;
}

void TCopyLogRows::Rows(TLog log, const std::function<void(std::string_view piece)>& piece, std::error_code& error) {
    // A log without a folder yields no pieces and no error.
    error.clear();
    if (spills_[log])
        spills_[log]->ReadBack(piece, error);
}

} // namespace pondmark
