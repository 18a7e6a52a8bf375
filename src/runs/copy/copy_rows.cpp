/*
 * Writes each copy row into a grid, growing it first when the row lies beyond its end.
 */
#include "runs/copy/copy_rows.h"

namespace pondmark {

void TGridCopyRows::Add(int row, const TCopyRow& cells) {
    if (grid_.RowCount() < row + 1)
        grid_.SetRowCount(row + 1);
    for (int col = kCopyId; col <= kCopyDates; ++col)
        grid_.SetCell(col, row, std::string(cells[static_cast<std::size_t>(col)]));
}

} // namespace pondmark
