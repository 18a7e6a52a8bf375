#pragma once

#include <functional>
#include <string>
#include <vector>

#include "format/compact_rows.h"
#include "platform/file_identity.h"

namespace pondmark {

// A grid's defined column: its title and whether the grid shows it.
struct TGridColumn {
    std::string Title;
    bool Visible = true;
};

// The data of a string grid: a title row over the data rows, and a fixed first column, with no
// defined column of its own, before the defined columns. Cells are addressed as the grids of
// the pages address them: column first, row 0 being the title row, column 0 the fixed column.
// The data rows are kept packed (a grid may list a million files); the row written last stays
// whole until another row is written, as the runs fill a row cell by cell.
class TStringGrid {
public:
    explicit TStringGrid(std::vector<TGridColumn> columns, int rowCount = 1);

    int ColCount() const { return static_cast<int>(columns_.size()) + 1; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Rows kept keep their cells; new rows are empty.
    void SetRowCount(int rowCount);

    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);

    // The defined column that grid column `col` (1 or more) shows.
    const TGridColumn& Column(int col) const { return columns_.at(static_cast<std::size_t>(col - 1)); }
    TGridColumn& Column(int col) { return columns_.at(static_cast<std::size_t>(col - 1)); }

    // What the title row shows in `col`: the defined column's title, or the fixed cell's text.
    const std::string& TitleText(int col) const;

    // A mark of the program's own on a data row, not shown; it moves with its row.
    int RowTag(int row) const;
    void SetRowTag(int row, int tag);
    // The file a data row describes, when it describes one; it moves with its row.
    const platform::FileIdentity& RowFile(int row) const;
    void SetRowFile(int row, const platform::FileIdentity& file);

    // Sorts the data rows by the texts in `col`, keeping the order of rows with equal texts;
    // whole rows move and the title row stays on top.
    using TTextLess = std::function<bool(const std::string&, const std::string&)>;
    void SortRows(int col, const TTextLess& less);

private:
    struct TRow {
        TCompactRows::TPlace Cells;
        int Tag = 0;
        platform::FileIdentity File;
    };
    const TRow& RowAt(int row) const;
    TRow& RowAt(int row);
    std::size_t CheckedColumn(int col) const;
    // Packs the row being written, if any.
    void Pack();
    void Compact();

    std::vector<TGridColumn> columns_;
    std::vector<std::string> titleRow_;
    std::vector<TRow> rows_;
    TCompactRows packed_;
    // The row being written (0: none), whole.
    int open_ = 0;
    std::vector<std::string> openCells_;
};

// Text order as people read it: runs of digits compare by their value, so "9 bytes" comes
// before "10 bytes"; letters without regard to case.
bool NaturalLess(const std::string& a, const std::string& b);

// Rows first to last of the grid, and of each row the cells of `columns` in the order given (the
// order a view shows them in, when its columns were moved), as the clipboard takes a selection:
// cells separated by tabs, CR LF after every row.
std::string GridRangeText(const TStringGrid& grid, int firstRow, int lastRow, const std::vector<int>& columns);

// The whole grid as the clipboard takes it: every row, the title row included; the cells of
// each row separated by tabs, hidden columns left out; CR LF after every row. A tab follows
// every cell but the one of the grid's last column, also when that column is hidden.
std::string GridClipboardText(const TStringGrid& grid);

} // namespace pondmark
