/*
 * Keeps a grid of texts in which at most one data row is whole and the others are packed. SetCell
 * unpacks a row into openCells_, and Pack stores it back when another row is written, the row
 * count is set or the rows are sorted. Cell therefore looks in titleRow_, openCells_ or packed_. A
 * TRow holds the place of its packed cells, not their texts, and Compact renews these places, so a
 * place taken before a Pack must not be used after it. The clipboard functions read the grid
 * through its public methods.
 */
#include "format/string_grid.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "format/ascii_case.h"

namespace pondmark {

// columns_ must be initialised first, as titleRow_ and packed_ take their widths from it.
TStringGrid::TStringGrid(std::vector<TGridColumn> columns, int rowCount)
    : columns_(std::move(columns)), titleRow_(columns_.size() + 1), packed_(ColCount()) {
    SetRowCount(rowCount);
}

void TStringGrid::SetRowCount(int rowCount) {
    if (rowCount < 1)
        throw std::invalid_argument("A grid keeps its title row");
    // The open row may be among those dropped: packing it first resets open_ and gives the row a
    // place that can be released.
    Pack();
    if (rowCount == 1) {
        packed_.Clear();
    } else {
        // Going from 5 rows to 3 releases rows 4 and 3; when the grid grows, the loop does not
        // run.
        for (std::size_t row = rows_.size(); row-- > static_cast<std::size_t>(rowCount);)
            packed_.Release(rows_[row].Cells);
    }
    rows_.resize(static_cast<std::size_t>(rowCount));
    if (rowCount == 1)
        rows_.shrink_to_fit();
}

// A negative row becomes a huge index, so at() raises out_of_range for it as well.
const TStringGrid::TRow& TStringGrid::RowAt(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

TStringGrid::TRow& TStringGrid::RowAt(int row) {
    return rows_.at(static_cast<std::size_t>(row));
}

std::size_t TStringGrid::CheckedColumn(int col) const {
    if (col < 0 || col >= ColCount())
        throw std::out_of_range("No such grid column");
    return static_cast<std::size_t>(col);
}

std::string TStringGrid::Cell(int col, int row) const {
    const std::size_t column = CheckedColumn(col);
    const TRow& cells = RowAt(row);
    // Row 0 is answered before the comparison with open_, where 0 means that no row is open.
    if (row == 0)
        return titleRow_[column];
    if (row == open_)
        return openCells_[column];
    return packed_.Cell(cells.Cells, col);
}

void TStringGrid::SetCell(int col, int row, std::string text) {
    const std::size_t column = CheckedColumn(col);
    // Called for its range check alone: a bad row raises before the open row is packed.
    RowAt(row);
    if (row == 0) {
        titleRow_[column] = std::move(text);
        return;
    }
    if (row != open_) {
        // Pack may compact and so change the places of all rows; the new row's place is read only
        // afterwards. Unpacking the whole row keeps the cells that are not written now.
        Pack();
        packed_.Cells(rows_[static_cast<std::size_t>(row)].Cells, openCells_);
        open_ = row;
    }
    openCells_[column] = std::move(text);
}

void TStringGrid::Pack() {
    if (open_ == 0)
        return;
    TRow& row = rows_[static_cast<std::size_t>(open_)];
    row.Cells = packed_.Store(openCells_, row.Cells);
    open_ = 0;
    // Compact reads the rows from packed_ alone, so the open row has to be stored by now.
    if (packed_.WantsCompacting())
        Compact();
}

// Rows written again leave their former bytes behind; past a point the rows are packed afresh.
void TStringGrid::Compact() {
    TCompactRows fresh(ColCount());
    std::vector<std::string> cells;
    for (TRow& row : rows_) {
        packed_.Cells(row.Cells, cells);
        // Rows already passed point into `fresh` while packed_ is still the old store, so no cell
        // may be read through Cell until packed_ is replaced.
        row.Cells = fresh.Store(cells, {});
    }
    packed_ = std::move(fresh);
}

const std::string& TStringGrid::TitleText(int col) const {
    return col == 0 ? titleRow_[0] : Column(col).Title;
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
    CheckedColumn(col);
    // Gives the open row's current text a place in packed_. The places in `keys` stay valid
    // because nothing is stored during the sort.
    Pack();
    // Each row's cell is found once; the texts compared are unpacked into two buffers.
    std::vector<TCompactRows::TPlace> keys;
    keys.reserve(rows_.size());
    for (const TRow& row : rows_)
        keys.push_back(packed_.CellPlace(row.Cells, col));
    std::vector<std::uint32_t> order(rows_.size() - 1);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i + 1);
    std::string a, b;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        packed_.CellText(keys[x], a);
        packed_.CellText(keys[y], b);
        return less(a, b);
    });
    keys = {};
    // The rows move into their places along the cycles of the order, so that a sort never holds
    // the rows twice; order[i] names the row that goes to place i + 1, 0 once it went there.
    for (std::size_t place = 1; place < rows_.size(); ++place) {
        if (order[place - 1] == 0 || order[place - 1] == place)
            continue;
        const TRow moving = rows_[place];
        // With order {3, 1, 2}, row 1 is set aside, row 3 goes to place 1, row 2 to place 3, and
        // the saved row 1 to place 2, which closes the cycle.
        for (std::size_t at = place;;) {
            const std::uint32_t source = std::exchange(order[at - 1], 0);
            if (source == place) {
                rows_[at] = moving;
                break;
            }
            rows_[at] = rows_[source];
            at = source;
        }
    }
}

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
            // Runs of equal length without leading zeros order by their characters as they do by
            // value, so numbers of any length compare without overflow.
            const int order = a.compare(numberA, i - numberA, b, numberB, j - numberB);
            if (order != 0)
                return order < 0;
            // Of equal values the one with fewer leading zeros comes first: "a7" before "a07".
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
    // The text that ended first is less, "ab" before "abc"; if both ended the result is false, as
    // a strict order requires.
    return a.size() - i < b.size() - j;
}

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
            // Column 0 has no defined column, so Column(0) would raise. Skipping a hidden column
            // skips its tab too.
            if (col > 0 && !grid.Column(col).Visible)
                continue;
            text += row == 0 ? grid.TitleText(col) : grid.Cell(col, row);
            if (col + 1 < grid.ColCount())
                text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

} // namespace pondmark
