/*
 * Shows a string grid as a Qt table, sorts it on header clicks and copies the selection as text.
 * The view holds a reference to the caller's grid, which must outlive it. Sorting reorders the
 * grid's own rows, so after that, or another change to the grid, GridChanged has to run to bring
 * the model and the column visibility up to date.
 */
#include "app/string_grid_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

#include "app/grid_model.h"
#include "app/qt_text.h"

namespace pondmark {

TStringGridView::TStringGridView(const QString& name, TStringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new TStringGridModel(grid, this)) {
    setObjectName(name);
    setModel(model_);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSectionsClickable(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Qt updates the sort indicator before it sends sectionClicked, so the order read here is
        // the one just asked for.
        const bool ascending = horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
        // Descending swaps the arguments instead of negating the result: equal cells must be less
        // in neither direction for a valid ordering.
        if (ascending)
            grid_.SortRows(column, NaturalLess);
        else
            grid_.SortRows(column, [](const std::string& a, const std::string& b) { return NaturalLess(b, a); });
        GridChanged();
    });
    ApplyColumnVisibility(grid_, this);
}

void TStringGridView::GridChanged() {
    model_->Reset();
    ApplyColumnVisibility(grid_, this);
}

void TStringGridView::FitColumns() { resizeColumnsToContents(); }

void TStringGridView::SetCurrentRow(int row) {
    // Grid rows count one higher than model rows: 1 selects model row 0, and 0 gives an invalid
    // index, which leaves the selection alone.
    const QModelIndex index = model_->index(row - 1, 0);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    if (isVisible())
        scrollTo(index);
}

void TStringGridView::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Copy)) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The copy covers the rectangle around the selection: model cells (0,1) and (2,3) give grid
    // rows 1 to 3 and columns 1 to 3, unselected cells included.
    int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QGuiApplication::clipboard()->setText(ToQString(GridRangeText(grid_, top + 1, bottom + 1, left, right)));
}

} // namespace pondmark
