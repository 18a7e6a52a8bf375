#include "widgets/string_grid_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "format/column_widths.h"
#include "widgets/grid_model.h"
#include "widgets/qt_text.h"

namespace pondmark {
namespace {

// A column cut to fit is never narrower than this many characters: past that, scrolling serves
// better than columns too narrow to read.
constexpr int kNarrowestCapCharacters = 12;
// Of a last column that runs on past the view's edge, this many characters show at least.
constexpr int kStartShownCharacters = 3;

} // namespace

TStringGridView::TStringGridView(const QString& name, TStringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new TStringGridModel(grid, this)) {
    setObjectName(name);
    setModel(model_);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    // The row numbers stay in front: that column cannot be dragged, nor another dropped before it.
    horizontalHeader()->setFirstSectionMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSectionsClickable(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const bool ascending = horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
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

void TStringGridView::FitColumns(const std::vector<int>& yieldingFirst, bool lastRunsOn) {
    resizeColumnsToContents();
    // A column of long paths or long digests would push the columns after it out of sight; the
    // widest are cut to one width so that every column starts on the screen, with room kept for
    // a vertical scroll bar when the rows need one. A double click on a title's border still fits
    // that column whole.
    std::vector<int> widths;
    for (int col = 0; col < model_->columnCount(); ++col)
        widths.push_back(columnWidth(col));
    const int last = lastRunsOn ? LastShownColumn() : -1;
    if (last >= 0)
        widths[static_cast<std::size_t>(last)] =
            std::min(columnWidth(last), kStartShownCharacters * fontMetrics().averageCharWidth());
    const bool scrolls = verticalHeader()->length() > viewport()->height();
    const int available = maximumViewportSize().width() - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
    std::vector<int> capped = CappedColumnWidths(
        widths, available, kNarrowestCapCharacters * fontMetrics().averageCharWidth(), yieldingFirst);
    if (last >= 0)
        capped[static_cast<std::size_t>(last)] = columnWidth(last);
    for (std::size_t col = 0; col < capped.size(); ++col)
        if (capped[col] != columnWidth(static_cast<int>(col)))
            setColumnWidth(static_cast<int>(col), capped[col]);
}

int TStringGridView::LastShownColumn() const {
    const QHeaderView* header = horizontalHeader();
    for (int place = header->count() - 1; place >= 0; --place)
        if (const int col = header->logicalIndex(place); !header->isSectionHidden(col))
            return col;
    return -1;
}

void TStringGridView::SetCurrentRow(int row) {
    const QModelIndex index = model_->index(row - 1, 0);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    if (isVisible())
        scrollTo(index);
}

void TStringGridView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab belong to the tabs around the grid, not to its cells.
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tabKey && event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    if (!event->matches(QKeySequence::Copy)) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The selection as the screen shows it: its left and right edges are places on the screen,
    // which are not the grid's columns once a column has been dragged.
    const QHeaderView* header = horizontalHeader();
    int top = selected.first().row(), bottom = top;
    int left = header->visualIndex(selected.first().column()), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, header->visualIndex(index.column()));
        right = std::max(right, header->visualIndex(index.column()));
    }
    std::vector<int> columns;
    for (int place = left; place <= right; ++place)
        if (const int col = header->logicalIndex(place); !header->isSectionHidden(col))
            columns.push_back(col);
    QGuiApplication::clipboard()->setText(ToQString(GridRangeText(grid_, top + 1, bottom + 1, columns)));
}

} // namespace pondmark
