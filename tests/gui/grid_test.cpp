// The string grid shown through a table model and copied to the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <QTest>

#include "app/clipboard.h"
#include "app/grid_model.h"

using namespace pondmark;

namespace {

TStringGrid SampleGrid() {
    TStringGrid grid({{"Name", true}, {"Hidden", false}, {"Digest", true}}, 3);
    for (int row = 1; row < 3; ++row)
        for (int col = 1; col < 4; ++col)
            grid.SetCell(col, row, QString("r%1c%2").arg(row).arg(col).toStdString());
    return grid;
}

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
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
