#pragma once

#include <QAbstractTableModel>

#include "format/string_grid.h"

class QTableView;

namespace pondmark {

// Shows a string grid's data rows in a table view: the grid's title row becomes the header, its
// fixed column the first column. Call Reset after the grid changes.
class TStringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TStringGridModel(const TStringGrid& grid, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Reset();

private:
    const TStringGrid& grid_;
};

// Hides the view's columns that the grid hides.
void ApplyColumnVisibility(const TStringGrid& grid, QTableView* view);

} // namespace pondmark
