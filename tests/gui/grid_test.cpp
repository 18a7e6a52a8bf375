// The string grid shown through a table model and copied to the clipboard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>

#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "support/temp_folder.h"
#include "widgets/clipboard.h"
#include "widgets/grid_model.h"
#include "widgets/radio_group.h"
#include "widgets/string_grid_view.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// Row 0 holds the titles and column 0 is the fixed column, left empty here, so the three defined
// columns are grid columns 1 to 3 and "Hidden" is column 2. A row count of 3 leaves two data rows.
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
    // Grid must stay declared above View: members are built in declaration order, and View is
    // constructed from Grid.
    TStringGrid Grid = NumberedGrid();
    TStringGridView View{"grid", Grid, nullptr};

    TShownGrid() {
        View.resize(700, 200);
        View.show();
        View.GridChanged();
    }

    // Takes a grid row, counted from the titles, while the model leaves the title row out: grid
    // row 1 is model row 0. Columns carry the same number in both. The result is in viewport
    // coordinates, so clicks must go to the viewport.
    QPoint CellCentre(int row, int col) { return View.visualRect(View.model()->index(row - 1, col)).center(); }

    // A point of a column's title, `share` of the way across it.
    QPoint TitlePoint(int col, double share) {
        // Sections are looked up by grid column, not by place on the screen, so the point stays
        // right after columns have been moved.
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

// Qt Test runs each private slot as a test; a slot ending in _data fills the table from which its
// namesake is run once per row. Every run builds its own grid and view, but the clipboard is
// shared between them.
class GridTest : public QObject {
    Q_OBJECT
private slots:
    void ModelShowsTheDataRowsUnderTheTitles() {
        const TStringGrid grid = SampleGrid();
        TStringGridModel model(grid, nullptr);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Name"));
        // Model row 1 is grid row 2, hence "r2c3".
        QCOMPARE(model.data(model.index(1, 3), Qt::DisplayRole).toString(), QString("r2c3"));
        QTableView view;
        view.setModel(&model);
        ApplyColumnVisibility(grid, &view);
        QVERIFY(view.isColumnHidden(2));
        QVERIFY(!view.isColumnHidden(1));
    }

    void CopyPutsEveryRowOnTheClipboardWithoutHiddenColumns() {
        CopyGridToClipboard(SampleGrid());
        // The leading tab on each line comes from the empty fixed column. The titles are copied as
        // the first line, column 2 is left out together with its separator, and the last line ends
        // in a line break too.
        QCOMPARE(QApplication::clipboard()->text(), QString("\tName\tDigest\r\n\tr1c1\tr1c3\r\n\tr2c1\tr2c3\r\n"));
    }

    void CtrlCCopiesTheSelectionAsTheScreenShowsIt_data() {
        QTest::addColumn<int>("dragFrom"); // a place on the screen, or -1 for no drag
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<QPoint>("firstCell"); // (row, column) of the grid
        QTest::addColumn<QPoint>("lastCell");
        QTest::addColumn<QByteArray>("expected");
        // Moving place 4 to place 2 gives the order 0, 1, 4, 2, 3, 5. Columns 1 and 4 are now
        // neighbours, so column 2 must not appear between them in the text.
        QTest::newRow("a column dragged between two others")
            << 4 << 2 << QPoint(1, 1) << QPoint(2, 4) << QByteArray("r1c1\tr1c4\r\nr2c1\tr2c4\r\n");
        // The order becomes 0, 2, 3, 4, 5, 1, so column 5 is copied before column 1: the text
        // follows the screen, not the column numbers.
        QTest::newRow("a column dragged to the end, selected from the right")
            << 1 << 5 << QPoint(1, 5) << QPoint(1, 1) << QByteArray("r1c5\tr1c1\r\n");
        QTest::newRow("across a hidden column")
            << -1 << -1 << QPoint(1, 2) << QPoint(1, 4) << QByteArray("r1c2\tr1c4\r\n");
        QTest::newRow("from the row numbers")
            << -1 << -1 << QPoint(2, 0) << QPoint(3, 1) << QByteArray("2\tr2c1\r\n3\tr3c1\r\n");
    }

    void CtrlCCopiesTheSelectionAsTheScreenShowsIt() {
        QFETCH(int, dragFrom);
        QFETCH(int, dragTo);
        QFETCH(QPoint, firstCell);
        QFETCH(QPoint, lastCell);
        QFETCH(QByteArray, expected);
        TShownGrid shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.View));
        // moveSection counts places on the screen; before the first move these equal the grid
        // columns. The move has to precede the clicks, whose points are computed from the current
        // layout.
        if (dragFrom >= 0)
            shown.View.horizontalHeader()->moveSection(dragFrom, dragTo);
        // Text left by an earlier run could otherwise satisfy the comparison even if the key
        // copied nothing.
        QApplication::clipboard()->clear();
        // The plain click sets one corner of the selection and the Shift click extends it to the
        // other. In these points x is the row and y the column.
        QTest::mouseClick(shown.View.viewport(), Qt::LeftButton, Qt::NoModifier,
                          shown.CellCentre(firstCell.x(), firstCell.y()));
        QTest::mouseClick(shown.View.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          shown.CellCentre(lastCell.x(), lastCell.y()));
        QTest::keyClick(&shown.View, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);
    }

    void RowNumbersStayInFront_data() {
        QTest::addColumn<int>("column");   // dragged by its title
        QTest::addColumn<int>("onto");     // released over this column's title
        QTest::addColumn<double>("share"); // this far across it
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("another column moves") << 1 << 5 << 0.75 << QList<int>{0, 2, 3, 4, 5, 1};
        QTest::newRow("the row numbers do not") << 0 << 4 << 0.75 << QList<int>{0, 1, 2, 3, 4, 5};
        // Released on the left quarter of the row numbers, column 2 lands at place 1, the first
        // one behind them.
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
        // Both points are taken before the press, since the layout may change during the drag.
        const QPoint from = shown.TitlePoint(column, 0.5);
        const QPoint to = shown.TitlePoint(onto, share);
        QTest::mousePress(titles, Qt::LeftButton, Qt::NoModifier, from);
        // The header follows a drag through move events, so the pointer travels in ten steps; the
        // last one lands exactly on the target.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(titles, from + (to - from) * step / 10);
        QTest::mouseRelease(titles, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(shown.ColumnOrder(), order);
    }

    // The FileS grid after a run over a folder whose paths run to thousands of characters, in a
    // main window of its design size.
    void FilesGridShowsEveryColumnAfterARunOverLongPaths_data() {
        QTest::addColumn<int>("algorithm");
        QTest::newRow("SHA-1") << 1;
        QTest::newRow("SHA512, whose digests are wide too") << 3;
    }

    void FilesGridShowsEveryColumnAfterARunOverLongPaths() {
        QFETCH(int, algorithm);
        TempFolder folder;
        std::filesystem::path deep = folder.Path();
        // Nine nested folders, a to i, with names of 200 characters each add about 1,800
        // characters to the path.
        for (char letter = 'a'; letter < 'j'; ++letter)
            deep /= std::string(200, letter);
        std::filesystem::create_directories(deep);
        folder.Write("short.txt", "abc");
        // Write is given the path relative to the temporary folder. Both files hold the same text
        // and therefore share a digest.
        folder.Write(PathText((deep / "deep.txt").lexically_relative(folder.Path())), "abc");
        TGuiFixture gui;
        gui.Form().resize(1018, 689);
        QVERIFY(QTest::qWaitForWindowExposed(&gui.Form()));
        // The visibility checks below mean something only at this width, so a window that came out
        // at another size fails here first.
        QCOMPARE(gui.Form().size(), QSize(1018, 689));
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox3")->SetItemIndex(algorithm);
        gui.Find<QCheckBox>("chkFlagDuplicates")->setChecked(true);
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        // The answer has to be queued before the click that starts the run. The grid is read
        // straight after that click without waiting, so the test relies on the run finishing
        // inside it.
        gui.Dialogs.FolderAnswers.push_back(PathText(folder.Path()));
        QTest::mouseClick(gui.Find<QPushButton>("btnRecursiveDirectoryHashing"), Qt::LeftButton);

        auto* view = gui.Find<TStringGridView>("RecursiveDisplayGrid1");
        QVERIFY(view->isVisible());
        QCOMPARE(view->model()->rowCount(), 2);
        const QHeaderView* header = view->horizontalHeader();
        const int shown = view->viewport()->width();
        // A column counts as shown when about three characters of it fit. With some = 21 and shown
        // = 900, a column starting at 880 fails, as 901 exceeds 900.
        const int some = 3 * view->fontMetrics().averageCharWidth();
        for (const int col : {1, 3, 5}) { // File Name, Hash Value, Duplicate?
            const int left = header->sectionViewportPosition(col);
            QVERIFY2(left >= 0 && left + some <= shown,
                     qPrintable(QString("column %1 starts at %2 of %3").arg(col).arg(left).arg(shown)));
        }
    }

    void TitleClicksSortNaturallyOneWayThenTheOther() {
        const QStringList cells = {"file10", "7", "", "File2", "file9", "08", "007", "b", "A"};
        // Digits compare by value, so "file9" precedes "file10"; letter case is ignored, the empty
        // text comes first, and of two equal numbers "7" precedes "007". Descending is the exact
        // reverse, ties included.
        const QStringList ascending = {"", "7", "007", "08", "A", "b", "File2", "file9", "file10"};
        const QStringList descending = {"file10", "file9", "File2", "b", "A", "08", "007", "7", ""};
        TStringGrid grid({{"Name"}}, static_cast<int>(cells.size()) + 1);
        for (int row = 1; row <= cells.size(); ++row)
            grid.SetCell(1, row, cells[row - 1].toStdString());
        TStringGridView view("grid", grid, nullptr);
        view.resize(300, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Reads the texts through the view's model at each call, so it returns the order shown at
        // that moment.
        const auto column = [&] {
            QStringList texts;
            for (int row = 0; row < view.model()->rowCount(); ++row)
                texts << view.model()->index(row, 1).data().toString();
            return texts;
        };
        QHeaderView* header = view.horizontalHeader();
        const QPoint title(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);

        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, title);
        const QStringList first = column();
        // Either direction is accepted for the first click; the second must then give the opposite
        // one.
        QVERIFY2(first == ascending || first == descending, qPrintable(first.join('|')));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, title);
        QCOMPARE(column(), first == ascending ? descending : ascending);
    }

    void DoubleClickOnATitlesBorderFitsTheColumnWhole() {
        TStringGrid grid({{"File Name"}, {"Path"}, {"Hash Value"}}, 2);
        grid.SetCell(1, 1, "a.txt");
        grid.SetCell(2, 1, std::string(3000, 'p'));
        grid.SetCell(3, 1, "A9993E364706816ABA3E25717850C26C9CD0D89D");
        TStringGridView view("grid", grid, nullptr);
        view.resize(600, 200);
        view.show();
        view.GridChanged();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Measures the full content width as the reference. FitColumns must then make the column
        // narrower, or the double click would have nothing to restore and the last comparison
        // would prove nothing.
        view.resizeColumnToContents(2);
        const int whole = view.columnWidth(2);
        view.FitColumns();
        QVERIFY(view.columnWidth(2) < whole);

        QHeaderView* header = view.horizontalHeader();
        // One pixel inside the right edge of column 2, where the header takes the pointer to be on
        // that column's border. It is computed after FitColumns, which changes the widths.
        const QPoint border(header->sectionViewportPosition(2) + header->sectionSize(2) - 1, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, border);
        QCOMPARE(view.columnWidth(2), whole);
    }
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
