#pragma once

#include <QTableView>

#include <vector>

#include "format/string_grid.h"

namespace pondmark {

class TStringGridModel;

// A table over a string grid: a click on a title sorts by that column (again: the other way),
// columns can be resized and dragged (the row numbers stay first), a double click on a title's
// border fits the column, and Ctrl+C copies the selected cells as they are shown. Rows keep one
// height, so that large grids stay fast.
class TStringGridView : public QTableView {
    Q_OBJECT
public:
    TStringGridView(const QString& name, TStringGrid& grid, QWidget* parent);

    // Call after the grid's rows changed.
    void GridChanged();
    // Fits every column to its title and its cells (the first thousand rows or so), then cuts the
    // widest to one width, when needed, so that every column starts within the view.
    // The columns of `yieldingFirst` give up their room first when not all fit. With
    // `lastRunsOn`, the last column shown needs only to start within the view, and keeps its
    // whole width past its edge.
    void FitColumns(const std::vector<int>& yieldingFirst = {}, bool lastRunsOn = false);
    // Makes a data row (1 upwards) the current one, scrolling to it.
    void SetCurrentRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The column shown at the right end, after any column moves; -1 when none is shown.
    int LastShownColumn() const;

    TStringGrid& grid_;
    TStringGridModel* model_;
};

} // namespace pondmark
