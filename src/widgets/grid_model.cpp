/*
 * Translates between the view's rows and the grid's: model row 0 is grid row 1, as grid row 0
 * supplies the header, while columns keep their numbers. The grid is referred to, not copied, so
 * it must outlive the model.
 */
#include "widgets/grid_model.h"

#include <QTableView>

#include "widgets/qt_text.h"

namespace pondmark {

TStringGridModel::TStringGridModel(const TStringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    // A grid of 10 rows shows 9. A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : grid_.RowCount() - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    // A cell cut short by its column's width shows its whole text when the pointer rests on it.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return {};
    return ToQString(grid_.Cell(index.column(), index.row() + 1));
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return ToQString(grid_.TitleText(section));
}

// Makes attached views drop what they know, selection included, and ask for counts and cells anew.
void TStringGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

void ApplyColumnVisibility(const TStringGrid& grid, QTableView* view) {
    // Starts at 1, so the fixed column's visibility is left alone.
    for (int col = 1; col < grid.ColCount(); ++col)
        view->setColumnHidden(col, !grid.Column(col).Visible);
}

} // namespace pondmark
