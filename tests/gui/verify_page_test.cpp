// The Verify page: a saved list checked into the grid, the search for new and moved files, the
// command-line start, Stop, refusals, and the grid's clipboard and logs.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "format/product.h"
#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "platform/path_separator.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "widgets/string_grid_view.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// sha256sum's digests of the bytes each file held when the list was made.
const char kKept[] = "79f076abdd19a752db7267bfff2f9022161d120dea919fdaca2ffdfc24ca8c96";
// In lower case, as the list has it; the grid shows digests in capitals, so tests convert it
// before comparing.
const char kBefore[] = "6db7d803e74f1ffa7d8f5adc0bf95b3e15bf4c8373fffadf546227cc6c6742cb";
// The digest of what changed.txt holds now, in capitals because it is compared directly with the
// grid's Computed column.
const char kAfter[] = "F39592393EF0859CB196A52693D2CEA00FB2DF784B3C04AE54AA7CADB8E562F8";
// Matches no file in the tree, so gone.txt stays missing even when the folder is searched.
const char kGone[] = "283bb9deef02e6843abfb538efa1eca70801bd8a701c3f98191e123496339247";
// Listed under sub/old.txt but matched by the bytes of sub/new.txt, which is how a search can tell
// a move from a loss.
const char kMoved[] = "5edd1832df25e2f1a72585c0ee55c1e585e7f4902eb1d15f7abf1c71c1b296ae";

// A tree and its list, made before kept.txt stayed as it was, changed.txt was written again,
// gone.txt was deleted, sub/old.txt became sub/new.txt and fresh.txt was added.
std::filesystem::path WriteChangedTree(const TempFolder& folder) {
    std::filesystem::create_directories(folder.Path() / "sub");
    // The contents and the digests above belong together. Changing "kept" here alone would turn
    // its OK into FAILED, and changing "moved" alone would turn the MOVED row into a NEW and a
    // MISSING one.
    folder.Write("kept.txt", "kept");
    folder.Write("changed.txt", "after");
    folder.Write("sub/new.txt", "moved");
    folder.Write("fresh.txt", "fresh");
    // The list lies in the very folder that is searched, yet the expected rows do not name it: it
    // must not be reported as a new file.
    return folder.Write("list.sha256", std::string(kKept) + "  kept.txt\n" + kBefore + "  changed.txt\n" + kGone +
                                           "  gone.txt\n" + kMoved + "  sub/old.txt\n");
}

QString Text(TGuiFixture& gui, const char* label) {
    return gui.Find<QLabel>(label)->text();
}

// Counts the rows of data only; the titles belong to the header and not to the model's rows.
int Rows(TGuiFixture& gui, const char* grid = "sgVerify") {
    return gui.Find<TStringGridView>(grid)->model()->rowCount();
}

// Rows count from 1, as the # column does, while the model counts from 0: row 2, column 3 reads
// the model's index (1, 3). The columns are #, Name, Status, Expected and Computed, from 0 to 4.
QString Cell(TGuiFixture& gui, int row, int col, const char* grid = "sgVerify") {
    return gui.Find<TStringGridView>(grid)->model()->index(row - 1, col).data().toString();
}

// Each row as "NAME|STATUS".
QStringList NamesAndStatuses(TGuiFixture& gui, const char* grid = "sgVerify") {
    QStringList rows;
    for (int row = 1; row <= Rows(gui, grid); ++row)
        rows << Cell(gui, row, 1, grid) + "|" + Cell(gui, row, 2, grid);
    return rows;
}

// The answer must be queued before the click, because the dialog is asked for while the click is
// handled. The click returns once the check has ended, so callers may read the grid at once, and
// events are still processed meanwhile, which the test of Stop relies on.
void ChooseList(TGuiFixture& gui, const std::filesystem::path& list) {
    gui.Find<QTabWidget>("PageControl1")->setCurrentWidget(gui.Find<QWidget>("TabSheet8"));
    gui.Dialogs.OpenAnswers.push_back(PathText(list));
    QTest::mouseClick(gui.Find<QPushButton>("btnChooseList"), Qt::LeftButton);
}

} // namespace

// Each test has its own folder and window. The folder is declared before the fixture, so the
// window is destroyed first and the files it may have used go after it.
class VerifyPageTest : public QObject {
    Q_OBJECT
private slots:
    void GridTellsEachFileAsCheckDoes_data() {
        QTest::addColumn<bool>("audit");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("problems"); // their numbers in the whole grid
        QTest::addColumn<QString>("counts");
        // Only the listed names are looked up, so sub/old.txt counts as missing: four lines give 1
        // + 1 + 2.
        QTest::newRow("the listed files")
            << false << QStringList{"kept.txt|OK", "changed.txt|FAILED", "gone.txt|MISSING", "sub/old.txt|MISSING"}
            << QStringList{"2", "3", "4"} << "1 OK, 1 FAILED, 2 missing";
        // The search pairs sub/old.txt with sub/new.txt by digest, which leaves one file missing
        // instead of two, and it adds fresh.txt: five rows in all.
        QTest::newRow("and the folder searched")
            << true
            // A file found is named as the walk finds it, with the system's separator; one listed,
            // as the list writes it.
            << QStringList{"kept.txt|OK", "changed.txt|FAILED", "fresh.txt|NEW",
                           QString("sub%1new.txt|MOVED from sub/old.txt").arg(platform::kPathSeparator),
                           "gone.txt|MISSING"}
            << QStringList{"2", "3", "4", "5"} << "1 OK, 1 FAILED, 1 missing, 1 moved, 1 new";
    }

    void GridTellsEachFileAsCheckDoes() {
        QFETCH(bool, audit);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, problems);
        QFETCH(QString, counts);
        TempFolder folder;
        const std::filesystem::path list = WriteChangedTree(folder);
        TGuiFixture gui;
        // Must be set before the list is chosen, as choosing it starts the check.
        gui.Find<QCheckBox>("chkAudit")->setChecked(audit);
        ChooseList(gui, list);

        QCOMPARE(NamesAndStatuses(gui), rows);
        QCOMPARE(Text(gui, "lblVerifyCounts"), counts);
        QCOMPARE(Cell(gui, 2, 3), QString(kBefore).toUpper());
        QCOMPARE(Cell(gui, 2, 4), QString(kAfter));
        QCOMPARE(Cell(gui, 1, 4), QString(kKept).toUpper());
        QCOMPARE(gui.Find<QStatusBar>("StatusBarVerify")->currentMessage(),
                 QString(" DONE! Not every file is as the list says "));
        // Files that differ are a result and not an error, so they must not raise an error box.
        QVERIFY(gui.Dialogs.Errors.empty());

        // The rows that are not OK, on their own, with their places in the whole grid.
        QVERIFY(!gui.Find<TStringGridView>("sgVerifyProblems")->isVisible());
        gui.Find<QCheckBox>("chkProblemsOnly")->setChecked(true);
        QVERIFY(gui.Find<TStringGridView>("sgVerifyProblems")->isVisible());
        QVERIFY(!gui.Find<TStringGridView>("sgVerify")->isVisible());
        // The kept.txt row is the only OK one and comes first, so dropping it leaves exactly the
        // problems.
        QCOMPARE(NamesAndStatuses(gui, "sgVerifyProblems"), rows.mid(1));
        QStringList numbers;
        for (int row = 1; row <= Rows(gui, "sgVerifyProblems"); ++row)
            numbers << Cell(gui, row, 0, "sgVerifyProblems");
        QCOMPARE(numbers, problems);

        // A click on the Status title, the other way after a second one, sorts the OK row last.
        gui.Find<QCheckBox>("chkProblemsOnly")->setChecked(false);
        QHeaderView* header = gui.Find<TStringGridView>("sgVerify")->horizontalHeader();
        // The middle of the Status title, worked out from the header's own sizes so that the click
        // lands there whatever the column widths are.
        const QPoint status(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, status);
        // In ascending order OK comes after FAILED, MISSING, MOVED and NEW. If it is on top, the
        // first click sorted downwards and a second one turns the order round.
        if (Cell(gui, 1, 2) == "OK")
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, status);
        QCOMPARE(Cell(gui, Rows(gui), 1), QString("kept.txt"));
        QCOMPARE(Cell(gui, Rows(gui), 2), QString("OK"));
    }

    void ListOnTheCommandLineIsCheckedOnTheVerifyPage_data() {
        QTest::addColumn<QStringList>("arguments"); // "LIST" stands for the list
        QTest::addColumn<bool>("checked");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("the list") << QStringList{"LIST"} << true;
        // An argument that looks like an option is passed over, not taken for the name of a list.
        QTest::newRow("an option before it") << QStringList{"--unknown", "LIST"} << true;
        QTest::newRow("after --") << QStringList{"--", "LIST"} << true;
        QTest::newRow("an option alone") << QStringList{"--unknown"} << false;
    }

    void ListOnTheCommandLineIsCheckedOnTheVerifyPage() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, checked);
        TempFolder folder;
        const std::filesystem::path list = WriteChangedTree(folder);
        TGuiFixture gui;
        std::vector<std::string> given;
        for (const QString& argument : arguments)
            given.push_back(argument == "LIST" ? PathText(list) : argument.toStdString());
        gui.Form().StartWith(given);
        auto* pages = gui.Find<QTabWidget>("PageControl1");
        if (!checked) {
            // Nothing signals that no check will start, so the test allows time for one that might
            // begin late.
            QTest::qWait(100);
            QCOMPARE(pages->currentIndex(), 0);
            QCOMPARE(Text(gui, "lblVerifyCounts"), QString("..."));
            return;
        }
        QCOMPARE(pages->currentWidget()->objectName(), QString("TabSheet8"));
        // The page has changed by the time StartWith returns, but the counts may come later, hence
        // the retries here and the plain comparison above.
        QTRY_COMPARE(Text(gui, "lblVerifyCounts"), QString("1 OK, 1 FAILED, 2 missing"));
        QCOMPARE(Rows(gui), 4);
    }

    void StopLeavesTheRowsCheckedAndSaysHowManyWereNot() {
        // 2,000 lines naming one file of 4 MiB, read in full for each: far more work than the
        // moment the first rows take to show.
        TempFolder folder;
        // Each line costs 4,194,304 bytes of reading, about 8.4 GB for the whole list, so the
        // check cannot finish before Stop is pressed.
        folder.Write("big.bin", std::string(std::size_t{4} << 20, 'x'));
        std::string lines;
        for (int i = 0; i < 2000; ++i)
            lines += "00000000000000000000000000000000  big.bin\n";
        const std::filesystem::path list = folder.Write("big.md5", lines);
        TGuiFixture gui;
        QTimer stopOnFirstRows;
        QObject::connect(&stopOnFirstRows, &QTimer::timeout, [&] {
            // Waits for a first row, since stopping earlier could leave the grid empty and the
            // test without rows to examine.
            if (Rows(gui) > 0) {
                // Stops the timer before the click, so that Stop is pressed just once.
                stopOnFirstRows.stop();
                QTest::mouseClick(gui.Find<QPushButton>("btnStopVerify"), Qt::LeftButton);
            }
        });
        // Has to run before ChooseList, which does not return until the check is over; the timer
        // fires from within that call.
        stopOnFirstRows.start(10);
        ChooseList(gui, list);

        const int rows = Rows(gui);
        // At least one row shows that finished work is kept, and fewer than 2,000 that the check
        // really was cut short.
        QVERIFY2(rows > 0 && rows < 2000, qPrintable(QString::number(rows)));
        for (int row = 1; row <= rows; ++row)
            QCOMPARE(Cell(gui, row, 2), QString("FAILED"));
        // Between 1 and 1,999 here, so a comma is needed after the first digit at most: 5 rows
        // leave "1,995", 1,150 rows leave "850".
        const QString unchecked = QString::number(2000 - rows);
        QCOMPARE(gui.Find<QStatusBar>("StatusBarVerify")->currentMessage(),
                 " STOPPED: " + (2000 - rows >= 1000 ? unchecked.left(1) + "," + unchecked.mid(1) : unchecked) +
                     " of 2,000 listed files were not checked ");
        QVERIFY(Text(gui, "lblVerifyCounts").endsWith(" not checked"));
        QVERIFY(gui.Dialogs.Errors.empty());
        // The page starts again.
        QVERIFY(gui.Find<QPushButton>("btnChooseList")->isEnabled());
    }

    void ListThatCannotBeCheckedSaysSoInOneBox_data() {
        QTest::addColumn<QString>("list"); // in the test's folder
        QTest::addColumn<QString>("says");
        QTest::newRow("not there") << "none.sha1"
                                   << "No such file or directory";
        QTest::newRow("no line in a known form") << "words.txt"
                                                 << "no properly formatted checksum lines found";
        QTest::newRow("a folder") << "sub"
                                  << "is no list";
    }

    void ListThatCannotBeCheckedSaysSoInOneBox() {
        QFETCH(QString, list);
        QFETCH(QString, says);
        TempFolder folder;
        std::filesystem::create_directories(folder.Path() / "sub");
        folder.Write("words.txt", "these are words\nand no digests\n");
        TGuiFixture gui;
        ChooseList(gui, folder.Path() / list.toStdString());
        // The sum rules out a second box of either kind, and reading Errors next requires the
        // single one to be an error.
        QCOMPARE(gui.Dialogs.Errors.size() + gui.Dialogs.Messages.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(gui.Dialogs.Errors.at(0)).contains(says), gui.Dialogs.Errors[0].c_str());
        QCOMPARE(Rows(gui), 0);
    }

    void FileSCsvLogChecksBack() {
        TempFolder folder;
        std::filesystem::create_directories(folder.Path() / "tree");
        folder.Write("tree/a.txt", "alpha");
        folder.Write("tree/b.txt", "beta");
        TGuiFixture gui;
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
        // Both answers are queued first, as the run asks for the folder and the log's name while
        // the click is handled. The log goes beside the tree and not into it, so the tree holds
        // just the two files counted below.
        gui.Dialogs.FolderAnswers.push_back(PathText(folder.Path() / "tree"));
        gui.Dialogs.SaveAnswers.push_back(PathText(folder.Path() / "log.csv"));
        QTest::mouseClick(gui.Find<QPushButton>("btnRecursiveDirectoryHashing"), Qt::LeftButton);
        QVERIFY(std::filesystem::exists(folder.Path() / "log.csv"));

        ChooseList(gui, folder.Path() / "log.csv");
        QCOMPARE(Text(gui, "lblVerifyCounts"), QString("2 OK, 0 FAILED"));
        QCOMPARE(gui.Find<QStatusBar>("StatusBarVerify")->currentMessage(),
                 QString(" DONE! Every file is as the list says "));
        folder.Write("tree/b.txt", "gamma");
        // No further answer is queued for the open dialog: this button must reuse the list already
        // chosen and read the files afresh, so that the new bytes of b.txt show up.
        QTest::mouseClick(gui.Find<QPushButton>("btnCheckAgain"), Qt::LeftButton);
        QCOMPARE(Text(gui, "lblVerifyCounts"), QString("1 OK, 1 FAILED"));
    }

    void ListDroppedOnTheVerifyPageIsChecked() {
        TempFolder folder;
        const std::filesystem::path list = WriteChangedTree(folder);
        TGuiFixture gui;
        gui.Find<QTabWidget>("PageControl1")->setCurrentWidget(gui.Find<QWidget>("TabSheet8"));
        // The path comes from the drop itself, so no dialog answer is queued.
        Drop(gui.Form(), {QUrl::fromLocalFile(ShownPath(list))});
        QCOMPARE(Text(gui, "lblVerifyCounts"), QString("1 OK, 1 FAILED, 2 missing"));
    }

    void GridGoesToTheClipboardAndTheLogs() {
        TempFolder folder;
        folder.Write("kept.txt", "kept");
        const std::filesystem::path list = folder.Write("one.sha256", std::string(kKept) + "  kept.txt\n");
        TGuiFixture gui;
        ChooseList(gui, list);
        const std::string digest = QString(kKept).toUpper().toStdString();

        QTest::mouseClick(gui.Find<QPushButton>("btnVerifyClipboard"), Qt::LeftButton);
        // The clipboard gets the titles too, with tabs between cells and CR LF after every row,
        // the last included.
        QCOMPARE(QApplication::clipboard()->text().toStdString(),
                 "#\tName\tStatus\tExpected\tComputed\r\n1\tkept.txt\tOK\t" + digest + "\t" + digest + "\r\n");

        gui.Dialogs.SaveAnswers.push_back(PathText(folder.Path() / "out.csv"));
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveVerifyCSV"), Qt::LeftButton);
        // The log is compared byte for byte, its time included, so this can hold only while the
        // program's clock is fixed for the tests.
        QCOMPARE(FileBytes(folder.Path() / "out.csv"),
                 std::string(kMainWindowCaption) +
                     ". Log generated: 20-12-2026 09.05.07\r\n#,Name,Status,Expected,"
                     "Computed\r\n1,kept.txt,OK," +
                     digest + "," + digest + "\r\n");

        gui.Dialogs.SaveAnswers.push_back(PathText(folder.Path() / "out.html"));
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveVerifyHTML"), Qt::LeftButton);
        const std::string html = FileBytes(folder.Path() / "out.html");
        QVERIFY(html.find("<p><strong>Verification of: " + PathText(list) + "</strong></p>\r\n<p>1 OK, 0 FAILED</p>") !=
                std::string::npos);
        // The fragment ends after the Status cell, so the markup of the two digest cells is not
        // pinned down here.
        QVERIFY(html.find("<tr>\r\n<td>#</td>\r\n<td>Name</td>\r\n<td>Status</td>\r\n<td>Expected</td>\r\n<td>"
                          "Computed</td>\r\n</tr>\r\n<tr>\r\n<td>1</td>\r\n<td>kept.txt</td>\r\n<td>OK</td>\r\n") !=
                std::string::npos);
    }
};

QTEST_MAIN(VerifyPageTest)
#include "verify_page_test.moc"
