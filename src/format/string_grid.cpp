/*
 * Holds the cells of a grid as text, sorts its rows and writes them out for the clipboard. The
 * constructor sizes the grid through SetRowCount, which refuses fewer than one row; SortRows
 * relies on this when it skips the title row. A row carries its cells, tag and file together, so a
 * sort moves them as one. Cell and row numbers are range-checked, and a negative one fails too, as
 * it turns into a huge unsigned index.
 */
#include "format/string_grid.h"

#include <algorithm>
#include <stdexcept>

#include "format/ascii_case.h"

namespace pondmark {

TStringGrid::TStringGrid(std::vector<TGridColumn> columns, int rowCount) : columns_(std::move(columns)) {
    SetRowCount(rowCount);
}

void TStringGrid::SetRowCount(int rowCount) {
    if (rowCount < 1)
        throw std::invalid_argument("A grid keeps its title row");
    // Each new row gets ColCount() empty cells, so columns_ must be set before; a smaller count
    // drops rows from the end.
    rows_.resize(static_cast<std::size_t>(rowCount),
                 TRow{std::vector<std::string>(static_cast<std::size_t>(ColCount())), 0, {}});
}

const TStringGrid::TRow& TStringGrid::RowAt(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

TStringGrid::TRow& TStringGrid::RowAt(int row) {
    return rows_.at(static_cast<std::size_t>(row));
}

const std::string& TStringGrid::Cell(int col, int row) const {
    return RowAt(row).Cells.at(static_cast<std::size_t>(col));
}

void TStringGrid::SetCell(int col, int row, std::string text) {
    RowAt(row).Cells.at(static_cast<std::size_t>(col)) = std::move(text);
}

const std::string& TStringGrid::TitleText(int col) const {
    return col == 0 ? Cell(0, 0) : Column(col).Title;
}

int TStringGrid::RowTag(int row) const {
    return RowAt(row).Tag;
}

void TStringGrid::SetRowTag(int row, int tag) {
    RowAt(row).Tag = tag;
}

const platform::FileIdentity& TStringGrid::RowFile(int row) const {
    return RowAt(row).File;
}

void TStringGrid::SetRowFile(int row, const platform::FileIdentity& file) {
    RowAt(row).File = file;
}

void TStringGrid::SortRows(int col, const TTextLess& less) {
    // Checked once here, because the comparison below indexes the cells unchecked.
    const auto column = static_cast<std::size_t>(col);
    if (column >= static_cast<std::size_t>(ColCount()))
        throw std::out_of_range("No such grid column");
    std::stable_sort(rows_.begin() + 1, rows_.end(),
                     [&](const TRow& a, const TRow& b) { return less(a.Cells[column], b.Cells[column]); });
}

// Walks both texts in step until a difference decides. Texts that differ only in the case of
// letters are not less either way, so SortRows keeps their order.
bool NaturalLess(const std::string& a, const std::string& b) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            const std::size_t startA = i, startB = j;
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            const std::size_t numberA = i, numberB = j;
            while (i < a.size() && digit(a[i]))
                ++i;
            while (j < b.size() && digit(b[j]))
                ++j;
            // Without leading zeros, the longer run is the larger number.
            if (i - numberA != j - numberB)
                return i - numberA < j - numberB;
            // Runs of equal length order as text just as they do as numbers, so nothing is
            // converted and no length can overflow.
            const int order = a.compare(numberA, i - numberA, b, numberB, j - numberB);
            if (order != 0)
                return order < 0;
            // Equal values with different leading zeros: "7" comes before "007", 1 digit against
            // 3.
            if (i - startA != j - startB)
                return i - startA < j - startB;
            continue;
        }
        const char x = LowerAscii(a[i]), y = LowerAscii(b[j]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        ++i;
        ++j;
    }
    // At least one text is used up here; the one with nothing left comes first, and two used up
    // together give false.
    return a.size() - i < b.size() - j;
}

// A lastRow before firstRow gives an empty text. Visibility is not looked at: a hidden column is
// copied when `columns` lists it.
std::string GridRangeText(const TStringGrid& grid, int firstRow, int lastRow, const std::vector<int>& columns) {
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += grid.Cell(columns[i], row);
        }
        text += "\r\n";
    }
    return text;
}

std::string GridClipboardText(const TStringGrid& grid) {
    std::string text;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            // Column 0 must be ruled out first: it has no defined column, and Column(0) would
            // throw.
            if (col > 0 && !grid.Column(col).Visible)
                continue;
            text += row == 0 ? grid.TitleText(col) : grid.Cell(col, row);
            // With columns 0 to 2 and column 2 hidden, a row ends in a tab before its CR LF.
            if (col + 1 < grid.ColCount())
                text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

} // namespace pondmark
