// The string grid shown through a table model and copied to the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "app/clipboard.h"
#include "app/grid_model.h"
#include "app/string_grid_view.h"

using namespace pondmark;

namespace {

TStringGrid SampleGrid() {
    TStringGrid grid({{"Name", true}, {"Hidden", false}, {"Digest", true}}, 3);
    for (int row = 1; row < 3; ++row)
        for (int col = 1; col < 4; ++col)
            grid.SetCell(col, row, QString("r%1c%2").arg(row).arg(col).toStdString());
    return grid;
}

// Three data rows numbered in the fixed column; cell (col, row) holds "r<row>c<col>". Of the five
// defined columns the third (grid column 3) is hidden.
TStringGrid NumberedGrid() {
    TStringGrid grid({{"A"}, {"B"}, {"Hidden", false}, {"D"}, {"E"}}, 4);
    for (int row = 1; row < 4; ++row) {
        grid.SetCell(0, row, QString::number(row).toStdString());
        for (int col = 1; col < 6; ++col)
            grid.SetCell(col, row, QString("r%1c%2").arg(row).arg(col).toStdString());
    }
    return grid;
}

// A grid view on the screen, wide enough to show every column.
struct TShownGrid {
    TStringGrid Grid = NumberedGrid();
    TStringGridView View{"grid", Grid, nullptr};

    TShownGrid() {
        View.resize(700, 200);
        View.show();
        View.GridChanged();
    }

    QPoint CellCentre(int row, int col) { return View.visualRect(View.model()->index(row - 1, col)).center(); }

    // A point of a column's title, `share` of the way across it.
    QPoint TitlePoint(int col, double share) {
        const QHeaderView* header = View.horizontalHeader();
        return {header->sectionViewportPosition(col) + static_cast<int>(header->sectionSize(col) * share),
                header->height() / 2};
    }

    // The grid columns from left to right as the screen shows them, hidden ones included.
    QList<int> ColumnOrder() {
        QList<int> order;
        for (int place = 0; place < View.horizontalHeader()->count(); ++place)
            order << View.horizontalHeader()->logicalIndex(place);
        return order;
    }
};

} // namespace

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void ModelShowsTheDataRowsUnderTheTitles() {
        const TStringGrid grid = SampleGrid();
        TStringGridModel model(grid, nullptr);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Name"));
        QCOMPARE(model.data(model.index(1, 3), Qt::DisplayRole).toString(), QString("r2c3"));
        QTableView view;
        view.setModel(&model);
        ApplyColumnVisibility(grid, &view);
        QVERIFY(view.isColumnHidden(2));
        QVERIFY(!view.isColumnHidden(1));
    }

    void CopyPutsEveryRowOnTheClipboardWithoutHiddenColumns() {
        CopyGridToClipboard(SampleGrid());
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("\tName\tDigest\r\n\tr1c1\tr1c3\r\n\tr2c1\tr2c3\r\n"));
    }

    void CtrlCCopiesTheSelectionAsTheScreenShowsIt_data() {
        QTest::addColumn<int>("dragFrom"); // a place on the screen, or -1 for no drag
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<QPoint>("firstCell"); // (row, column) of the grid
        QTest::addColumn<QPoint>("lastCell");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("a column dragged between two others")
            << 4 << 2 << QPoint(1, 1) << QPoint(2, 4) << QByteArray("r1c1\tr1c4\r\nr2c1\tr2c4\r\n");
        QTest::newRow("a column dragged to the end, selected from the right")
            << 1 << 5 << QPoint(1, 5) << QPoint(1, 1) << QByteArray("r1c5\tr1c1\r\n");
        QTest::newRow("across a hidden column") << -1 << -1 << QPoint(1, 2) << QPoint(1, 4)
                                                << QByteArray("r1c2\tr1c4\r\n");
        QTest::newRow("from the row numbers") << -1 << -1 << QPoint(2, 0) << QPoint(3, 1)
                                              << QByteArray("2\tr2c1\r\n3\tr3c1\r\n");
    }

    void CtrlCCopiesTheSelectionAsTheScreenShowsIt() {
        QFETCH(int, dragFrom);
        QFETCH(int, dragTo);
        QFETCH(QPoint, firstCell);
        QFETCH(QPoint, lastCell);
        QFETCH(QByteArray, expected);
        TShownGrid shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.View));
        if (dragFrom >= 0)
            shown.View.horizontalHeader()->moveSection(dragFrom, dragTo);
        QApplication::clipboard()->clear();
        QTest::mouseClick(shown.View.viewport(), Qt::LeftButton, Qt::NoModifier,
                          shown.CellCentre(firstCell.x(), firstCell.y()));
        QTest::mouseClick(shown.View.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          shown.CellCentre(lastCell.x(), lastCell.y()));
        QTest::keyClick(&shown.View, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);
    }

    void RowNumbersStayInFront_data() {
        QTest::addColumn<int>("column"); // dragged by its title
        QTest::addColumn<int>("onto");   // released over this column's title
        QTest::addColumn<double>("share"); // this far across it
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("another column moves") << 1 << 5 << 0.75 << QList<int>{0, 2, 3, 4, 5, 1};
        QTest::newRow("the row numbers do not") << 0 << 4 << 0.75 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("nothing goes before them") << 2 << 0 << 0.25 << QList<int>{0, 2, 1, 3, 4, 5};
    }

    void RowNumbersStayInFront() {
        QFETCH(int, column);
        QFETCH(int, onto);
        QFETCH(double, share);
        QFETCH(QList<int>, order);
        TShownGrid shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.View));
        QWidget* titles = shown.View.horizontalHeader()->viewport();
        const QPoint from = shown.TitlePoint(column, 0.5);
        const QPoint to = shown.TitlePoint(onto, share);
        QTest::mousePress(titles, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(titles, from + (to - from) * step / 10);
        QTest::mouseRelease(titles, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(shown.ColumnOrder(), order);
    }
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
