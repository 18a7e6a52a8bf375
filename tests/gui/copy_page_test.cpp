// The Copy page and the copy results window, driven as a user drives them.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <set>

#include "copyresults/frm_display_grid1.h"
#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "widgets/string_grid_view.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// SHA-1 of the three bytes "abc", in upper-case hex. Tests that write "abc" as the source file
// expect this text both as the source digest and, for a good copy, as the destination digest.
constexpr char kAbcSha1[] = "A9993E364706816ABA3E25717850C26C9CD0D89D";
// The folder a run makes below the destination, named after the time of the run. The labels show
// the same moment with the date parts reversed, 20-12-26 09.05.07, so the constant holds only
// while the fixture's time stays the same.
constexpr char kRunFolder[] = "Pondmark_26-12-20_090507";
// Despite the words "zero based", one copied file gives 1 here; a run that copies nothing gives 0.
// The text is compared whole, so its uneven spacing before the colons counts.
const std::string kSummaryOfOne =
    "Files copied (zero based counter): 1. Copy errors : 0. Hash mismatches: 0. Zero byte files: 0";

QString Text(TGuiFixture& gui, const char* label) {
    return gui.Find<QLabel>(label)->text();
}

// The grid belongs to the results window, not the main form, so it is looked up there by object
// name. findChild returns null when the name doesn't match, and callers use the result unchecked.
TStringGridView* ResultsGrid(TGuiFixture& gui) {
    return gui.Windows.frmDisplayGrid1->findChild<TStringGridView*>("CopyAndHashGrid");
}

// Rows are counted as in the grid, where row 0 is the heading. The model keeps the headings in its
// header instead, so Cell(gui, 1, 2) reads model row 0, column 2. Columns are the same in both.
QString Cell(TGuiFixture& gui, int row, int col) {
    return ResultsGrid(gui)->model()->index(row - 1, col).data().toString();
}

QPushButton* Go(TGuiFixture& gui) {
    return gui.Find<QPushButton>("Button8CopyAndHash");
}

// A single click in a folder tree on `folder`.
void ClickFolder(TGuiFixture& gui, const char* tree, const std::filesystem::path& folder) {
    auto* view = gui.Find<QTreeView>(tree);
    // For a path that doesn't exist the file system model returns an invalid index, so the tree is
    // left with no current folder. GoFollowsTheChoices uses this with its "missing" folder.
    view->setCurrentIndex(static_cast<QFileSystemModel*>(view->model())->index(ShownPath(folder)));
    // Setting the current index emits no click signal, so the click handler is called by hand. The
    // name is wrapped in std::string because comparing two char pointers would compare addresses;
    // a name other than "DirListA" goes to the handler of the second tree.
    if (std::string(tree) == "DirListA")
        gui.Form().DirListAClick();
    else
        gui.Form().DirListBClick();
}

// The page is found by its position, so moving tabs changes what the tests open. It has to be the
// current one before visibility is checked, because isVisible() is false for widgets on a page
// that isn't shown.
void ShowCopyPage(TGuiFixture& gui) {
    gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(3);
}

QString Q(const std::filesystem::path& path) {
    return ShownPath(path);
}

} // namespace

// Checks the Copy page from its first state through choosing folders, running, failing, stopping
// and closing. Apart from the data function, every test builds its own fixture and temporary
// folders, so none depends on another's leftovers. A typical test writes source files, opens the
// page, picks folders, queues the answers to the dialogs and only then clicks Go. That click
// returns when the run is over, so the labels, grid, files and recorded dialogs can be checked
// straight after it. Callbacks set on the dialogs act while one of them is open.
class CopyPageTest : public QObject {
    Q_OBJECT
private slots:
    void StartsWithItsDefaults() {
        TGuiFixture gui;
        ShowCopyPage(gui);
        QCOMPARE(Go(gui)->text(), QString("&Go!"));
        // No folder is chosen yet, so there is nothing for Go to work on.
        QVERIFY(!Go(gui)->isEnabled());
        QVERIFY(gui.Find<QCheckBox>("SaveToCSVCheckBox2")->isChecked());
        // QVERIFY2 takes the object name as its message, so a failure inside the loop tells which
        // box was ticked.
        for (const char* box : {"CheckBoxListOfDirsOnly", "CheckBoxListOfDirsAndFilesOnly", "SaveToHTMLCheckBox2",
                                "chkNoRecursiveCopy", "FileTypeMaskCheckBox1", "chkNoPathReconstruction", "chkUNCMode"})
            QVERIFY2(!gui.Find<QCheckBox>(box)->isChecked(), box);
        auto* hidden = gui.Find<QCheckBox>("chkCopyHidden");
        QVERIFY(!hidden->isEnabled());
        QCOMPARE(hidden->toolTip(), QString("On Windows, Pondmark finds hidden files and folders by default"));
        QCOMPARE(gui.Find<QLineEdit>("Edit2SourcePath")->text(),
                 QString("Select source directory (or enter UNC path)"));
        QCOMPARE(gui.Find<QLineEdit>("Edit3DestinationPath")->text(),
                 QString("Select destination directory (or enter UNC path)"));
        QCOMPARE(gui.Find<QLineEdit>("FileMaskField")->text(), QString("*.doc;*.docx;*.xls;*.xlsx;*.pdf;"));
        QVERIFY(!gui.Find<QLineEdit>("FileMaskField")->isVisible());
        for (const char* label : {"lblNoOfFilesToExamine", "lblTimeTaken6A", "lblTimeTaken6C"})
            QCOMPARE(Text(gui, label), QString("..."));
        QCOMPARE(gui.Windows.frmDisplayGrid1->windowTitle(), QString("Pondmark - Copy Results"));
        // There are no results to copy before a run; ARunCopiesVerifiesAndFillsTheResultsWindow
        // checks that the button is enabled after one.
        QVERIFY(!gui.Windows.frmDisplayGrid1->findChild<QPushButton*>("btnClipboardResults2")->isEnabled());
        QCOMPARE(ResultsGrid(gui)->model()->headerData(5, Qt::Horizontal).toString(),
                 QString("Created, Last Modified, Last Accessed Dates"));
    }

    // Go's enabled state through the table of events that change it.
    void GoFollowsTheChoices() {
        TempFolder source, destination;
        TGuiFixture gui;
        ShowCopyPage(gui);
        auto* unc = gui.Find<QCheckBox>("chkUNCMode");
        // UNC mode enables Go with no path entered, since paths are typed there and no tree click
        // could enable it.
        unc->setChecked(true);
        QVERIFY(Go(gui)->isEnabled());
        QVERIFY(!gui.Find<QTreeView>("DirListA")->isVisible());
        QCOMPARE(gui.Find<QLineEdit>("Edit2SourcePath")->text(), QString("Enter source UNC path, prefixed with \\\\"));
        // Leaving UNC mode judges Go afresh by the folders chosen in the trees, and there are
        // none. The hint put back is shorter than the one shown at the start and ends in a space.
        unc->setChecked(false);
        QVERIFY(!Go(gui)->isEnabled());
        QCOMPARE(gui.Find<QLineEdit>("Edit2SourcePath")->text(), QString("Select source directory "));
        QVERIFY(gui.Find<QTreeView>("DirListA")->isVisible());

        ClickFolder(gui, "DirListA", source.Path());
        QVERIFY(!Go(gui)->isEnabled());
        QCOMPARE(gui.Find<QLineEdit>("Edit2SourcePath")->text(), ShownPath(source.Path()));
        // A source alone isn't enough, and a destination that isn't there doesn't count as chosen.
        // Go must stay grey until both trees stand on existing folders.
        ClickFolder(gui, "DirListB", destination.Path() / "missing");
        QVERIFY(!Go(gui)->isEnabled());
        ClickFolder(gui, "DirListB", destination.Path());
        QVERIFY(Go(gui)->isEnabled());
    }

    // The path boxes show the folders Go will use, reached by a click or by the keyboard, and stay
    // when the focus passes through them; in UNC mode a box is emptied for typing.
    void ThePathBoxesShowTheFoldersGoUses() {
        TempFolder source, destination;
        TGuiFixture gui;
        ShowCopyPage(gui);
        // The pairs hold pointers so that the temporary folders themselves aren't copied into the
        // list.
        for (const auto& [tree, folder] : {std::pair{"DirListA", &source}, std::pair{"DirListB", &destination}}) {
            auto* view = gui.Find<QTreeView>(tree);
            // Only the current index moves and no click handler is called, which is what the arrow
            // keys do. The boxes and Go must therefore follow the change of index alone.
            view->setCurrentIndex(static_cast<QFileSystemModel*>(view->model())->index(Q(folder->Path())));
        }
        QCOMPARE(gui.Find<QLineEdit>("Edit2SourcePath")->text(), Q(source.Path()));
        QCOMPARE(gui.Find<QLineEdit>("Edit3DestinationPath")->text(), Q(destination.Path()));
        QVERIFY(Go(gui)->isEnabled());
        // The focus handler is called directly. In tree mode it must keep the chosen path; the
        // same call in UNC mode below has to empty the box.
        gui.Form().Edit2SourcePathEnter();
        QCOMPARE(gui.Find<QLineEdit>("Edit2SourcePath")->text(), Q(source.Path()));
        gui.Find<QCheckBox>("chkUNCMode")->setChecked(true);
        gui.Form().Edit2SourcePathEnter();
        QCOMPARE(gui.Find<QLineEdit>("Edit2SourcePath")->text(), QString());
    }

    void ListOnlyBoxesHideEachOtherAndTheDestination() {
        TGuiFixture gui;
        ShowCopyPage(gui);
        auto* folders = gui.Find<QCheckBox>("CheckBoxListOfDirsOnly");
        auto* files = gui.Find<QCheckBox>("CheckBoxListOfDirsAndFilesOnly");
        // Ticking the box enables Go although neither a source nor a destination was chosen in
        // this test. The destination tree is hidden and its path box emptied, because a listing
        // copies nothing.
        folders->setChecked(true);
        QVERIFY(!files->isVisible());
        QVERIFY(!gui.Find<QTreeView>("DirListB")->isVisible());
        QVERIFY(Go(gui)->isEnabled());
        QVERIFY(gui.Find<QLineEdit>("Edit3DestinationPath")->text().isEmpty());
        folders->setChecked(false);
        QVERIFY(files->isVisible());
        QVERIFY(gui.Find<QTreeView>("DirListB")->isVisible());
        QVERIFY(Go(gui)->isEnabled()); // unticking leaves Go as it was
        // The hiding works in both directions, so the two kinds of listing can't be ticked
        // together.
        files->setChecked(true);
        QVERIFY(!folders->isVisible());
    }

    void EachClickOnChooseFileTypesFlipsTheMask() {
        TGuiFixture gui;
        ShowCopyPage(gui);
        auto* choose = gui.Find<QCheckBox>("FileTypeMaskCheckBox1");
        // On the box itself: the check box may be wider than its box and caption, and a click beside
        // them, where Windows' style takes none, is no click on it.
        const QPoint box(4, choose->height() / 2);
        // A real mouse click is sent, not setChecked(), so that the path a user's click takes is
        // the one tested. Two clicks show that the field is toggled and not just revealed.
        QTest::mouseClick(choose, Qt::LeftButton, {}, box);
        QVERIFY(gui.Find<QLineEdit>("FileMaskField")->isVisible());
        QTest::mouseClick(choose, Qt::LeftButton, {}, box);
        QVERIFY(!gui.Find<QLineEdit>("FileMaskField")->isVisible());
    }

    void ARunCopiesVerifiesAndFillsTheResultsWindow() {
        TempFolder source, destination, logs;
        source.Write("abc.txt", "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        ClickFolder(gui, "DirListB", destination.Path());
        // The CSV box is ticked by default, so this run asks for two log files.
        gui.Find<QCheckBox>("SaveToHTMLCheckBox2")->setChecked(true);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        const std::string csv = PathText(logs.Path() / "log.csv"), html = PathText(logs.Path() / "log.html");
        // Answers are used in the order the dialogs come: the CSV log is asked for first, then the
        // HTML log. SaveRequests is checked in the same order further down.
        gui.Dialogs.SaveAnswers = {csv, html};
        // The run is told over before its summary is read.
        QString statusAtTheSummary;
        // The callback holds references to locals of this test. That works because the summary is
        // shown during the click on Go, while they are still alive. Activating the main window
        // here imitates a closing message box that returns the focus to its parent.
        gui.Dialogs.WhileShowing = [&](const std::string&) {
            statusAtTheSummary = gui.Find<QStatusBar>("StatusBar3")->currentMessage();
            gui.Form().activateWindow();
        };
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        QCOMPARE(statusAtTheSummary, QString("Finished."));
        // The summary box handed the focus back to the main window; the results come to the front.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(gui.Windows.frmDisplayGrid1.get()));

        QCOMPARE(gui.Dialogs.QuestionRequests.at(0).Caption, std::string("Proceed?"));
        QCOMPARE(gui.Dialogs.Questions.at(0),
                 std::string("Source directory contains 1 mask-matched files, inc sub-dirs. "
                             "FYI, the host system date settings are : 20-12-26 09.05.07. "
                             "Do you want to proceed?"));
        // Below the run folder, the source's whole path but for its drive.
        const std::string copy = PathText(destination.Path() / kRunFolder / source.Path().relative_path() / "abc.txt");
        // relative_path() drops only the root, so a source of /tmp/s gives
        // RUN-FOLDER/tmp/s/abc.txt below the destination. Reading the copy from disk checks its
        // bytes independently of the digests in the grid.
        QCOMPARE(FileBytes(copy), std::string("abc"));
        QVERIFY(gui.Windows.frmDisplayGrid1->isVisible());
        QVERIFY(ResultsGrid(gui)->isVisible());
        // The model counts data rows only, so one copied file makes one row. Its counter in column
        // 0 starts at 0.
        QCOMPARE(ResultsGrid(gui)->model()->rowCount(), 1);
        QCOMPARE(Cell(gui, 1, 0), QString("0"));
        QCOMPARE(Cell(gui, 1, 2), QString(kAbcSha1));
        QCOMPARE(Cell(gui, 1, 3), QString::fromStdString(copy));
        QCOMPARE(Cell(gui, 1, 4), QString(kAbcSha1));
        // Fitted to what they hold: whole digests, and every column starting within the window.
        const QFontMetrics metrics = ResultsGrid(gui)->fontMetrics();
        QVERIFY(ResultsGrid(gui)->columnWidth(2) >= metrics.horizontalAdvance(kAbcSha1));
        QVERIFY(ResultsGrid(gui)->columnWidth(4) >= metrics.horizontalAdvance(kAbcSha1));
        int widths = 0;
        for (int col = 0; col < 5; ++col)
            widths += ResultsGrid(gui)->columnWidth(col);
        // The first five columns together must be narrower than the view; only then does column 5,
        // the dates, begin inside it without scrolling.
        QVERIFY(widths < ResultsGrid(gui)->viewport()->width());
        QCOMPARE(Text(gui, "lblNoOfFilesToExamine"), QString("1"));
        QCOMPARE(Text(gui, "lblNoOfFilesToExamine2"), QString("1"));
        QCOMPARE(Text(gui, "lblFilesCopiedPercentage"), QString("100%"));
        QCOMPARE(Text(gui, "lblDataCopiedSoFar"), QString("3 bytes"));
        QCOMPARE(Text(gui, "lblTimeTaken6A"), QString("20-12-26 09.05.07"));
        QCOMPARE(Text(gui, "lblTimeTaken6B"), QString("20-12-26 09.05.07"));
        // Only the unit is checked, as the figure before it is a measured time. The two labels
        // above show the same fixed moment for start and end.
        QVERIFY(Text(gui, "lblTimeTaken6C").endsWith(" sec"));
        QCOMPARE(gui.Find<QStatusBar>("StatusBar3")->currentMessage(), QString("Finished."));
        // With no failed copy there is no error list, so the summary is the only message.
        // FailuresGoToTheErrorLogAndAreShown has the two-message case.
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{kSummaryOfOne});
        QVERIFY(Go(gui)->isEnabled());

        const TFileDialog& asked = gui.Dialogs.SaveRequests.at(0);
        QCOMPARE(asked.Title, std::string("DONE! Save your CSV text log of results as..."));
        QCOMPARE(asked.InitialDir, PathText(destination.Path()));
        QCOMPARE(gui.Dialogs.SaveRequests.at(1).Title, std::string("DONE! Save your HTML log file of results as..."));
        // The leading line break ties the match to the start of a line: counter 0, source path,
        // then digest. A match elsewhere in a line wouldn't prove the order of the columns.
        QVERIFY(FileBytes(csv).find("\r\n0," + PathText(source.Path() / "abc.txt") + "," + kAbcSha1 + ",") !=
                std::string::npos);
        QVERIFY(FileBytes(html).find("<p>System date & time was 20-12-26 09.05.07\r\n</p>\r\n") != std::string::npos);
        // The error log is made only when something failed, so a good run leaves no such file in
        // the destination.
        QVERIFY(!std::filesystem::exists(destination.Path() / "PondmarkErrorsLog.txt"));

        auto* clipboard = gui.Windows.frmDisplayGrid1->findChild<QPushButton*>("btnClipboardResults2");
        QVERIFY(clipboard->isEnabled());
        QTest::mouseClick(clipboard, Qt::LeftButton);
        const QStringList lines = QApplication::clipboard()->text().split("\r\n");
        // Three pieces fit a heading line, one row and the empty text after the last line break.
        QCOMPARE(lines.size(), 3);
        // The heading begins with a tab because the counter column has an empty title; six columns
        // therefore give five tabs.
        QCOMPARE(lines[0], QString("\tSource File and Path\tSource Hash\tDestination Path and File Name\t"
                                   "Destination Hash\tCreated, Last Modified, Last Accessed Dates"));
    }

    // Copies into their own source would be copied again by every later run; with no destination
    // they would go to the root of the file system. Go says so, and asks nothing else.
    void GoRefusesADestinationInsideTheSourceOrNone() {
        TempFolder source;
        source.Write("abc.txt", "abc");
        std::filesystem::create_directory(source.Path() / "sub");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        // Both folders exist and are chosen, so Go is enabled; the refusal has to come from the
        // check made when Go is clicked.
        ClickFolder(gui, "DirListB", source.Path() / "sub");
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        const std::string sub = PathText(source.Path() / "sub");
        // Comparing the whole list also proves that no second message followed. The source appears
        // in its LongPathText form, the destination in its PathText form.
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{"The destination \"" + sub + "\" is the source \"" +
                                                                LongPathText(source.Path()) +
                                                                "\" or lies inside it: every copy would be copied "
                                                                "again by the next run"});
        QVERIFY(gui.Dialogs.Questions.empty());
        // The refusal comes before any run folder is made.
        QVERIFY(std::filesystem::is_empty(source.Path() / "sub"));

        // A list-only box ticked and unticked with no destination ever chosen leaves Go enabled.
        TGuiFixture fresh;
        // A second fixture is needed because the first already has a destination chosen, and this
        // case depends on there never having been one.
        ShowCopyPage(fresh);
        ClickFolder(fresh, "DirListA", source.Path());
        auto* listing = fresh.Find<QCheckBox>("CheckBoxListOfDirsOnly");
        listing->setChecked(true);
        // Ticking enabled Go and unticking doesn't grey it again, so an enabled button is no proof
        // of a destination. The run must check for one itself.
        listing->setChecked(false);
        QVERIFY(Go(fresh)->isEnabled());
        QTest::mouseClick(Go(fresh), Qt::LeftButton);
        QCOMPARE(fresh.Dialogs.Messages,
                 std::vector<std::string>{
                     "No destination directory is chosen: choose the directory the files are to be copied to"});
        QVERIFY(fresh.Dialogs.Questions.empty());
    }

    void DecliningLeavesTheResultsHiddenAndTheStatusAsItWas() {
        TempFolder source, destination;
        source.Write("a", "a");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        ClickFolder(gui, "DirListB", destination.Path());
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::No);
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{"Process aborted by user."});
        QVERIFY(!ResultsGrid(gui)->isVisible());
        // The status still shows the step before the question: counting comes first, and
        // "Finished." is set only by a run that went ahead.
        QCOMPARE(gui.Find<QStatusBar>("StatusBar3")->currentMessage(), QString("Counting files...please wait"));
        // Not even the run folder may exist yet, since it must not be made before the user agrees.
        QVERIFY(std::filesystem::is_empty(destination.Path()));
        QVERIFY(Go(gui)->isEnabled());
    }

    // Typed paths; every copy fails, and the error log in the destination says so.
    void FailuresGoToTheErrorLogAndAreShown() {
        TempFolder source, destination;
        source.Write("abc.txt", "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        // UNC mode is switched on before the paths are set, because switching it writes a hint
        // into the source box and would overwrite a path already there.
        gui.Find<QCheckBox>("chkUNCMode")->setChecked(true);
        // Without a CSV log no save dialog comes up, so the test needs no answer for one.
        gui.Find<QCheckBox>("SaveToCSVCheckBox2")->setChecked(false);
        gui.Find<QLineEdit>("Edit2SourcePath")->setText(ShownPath(source.Path()));
        gui.Find<QLineEdit>("Edit3DestinationPath")->setText(ShownPath(destination.Path()));
        // The run folder cannot be made: a file has its name.
        destination.Write(kRunFolder, "in the way");
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        const std::string log = FileBytes(destination.Path() / "PondmarkErrorsLog.txt");
        const std::string src = PathText(source.Path() / "abc.txt");
        const std::string dst = PathText(destination.Path() / kRunFolder / source.Path().relative_path() / "abc.txt");
        // One failed file gives two lines: the failed copy, and then a mismatch because there is
        // no copied file to hash. The destination digest is empty, hence the lone space before the
        // last line break.
        const std::string lines = "Failed to copy: " + src + " " + kAbcSha1 + "\r\nHash mismatch. Source file " + src +
                                  " " + kAbcSha1 + " Hash of copied file: " + dst + " \r\n";
        QCOMPARE(log, lines);
        // The messages repeat the error log first and then give the summary. The file counts as 1
        // copied although it failed, and the same file is counted both as a copy error and as a
        // mismatch.
        QCOMPARE(gui.Dialogs.Messages,
                 (std::vector<std::string>{
                     lines,
                     "Files copied (zero based counter): 1. Copy errors : 1. Hash mismatches: 1. Zero byte files: 0"}));
        // A failed copy gets no row; it is reported through the error log and the messages only.
        QCOMPARE(ResultsGrid(gui)->model()->rowCount(), 0);
    }

    // Logs that cannot be written are errors of their own: told, and then the error list and the
    // summary come all the same, so that failed copies are never hidden behind them.
    void LogsThatCannotBeWrittenAreToldAndTheFailuresStillShown() {
        TempFolder source, destination, out;
        source.Write("abc.txt", "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        gui.Find<QCheckBox>("chkUNCMode")->setChecked(true);
        gui.Find<QLineEdit>("Edit2SourcePath")->setText(ShownPath(source.Path()));
        gui.Find<QLineEdit>("Edit3DestinationPath")->setText(ShownPath(destination.Path()));
        destination.Write(kRunFolder, "in the way");
        // A folder standing under the error log's name makes opening that file for writing fail.
        std::filesystem::create_directory(destination.Path() / "PondmarkErrorsLog.txt");
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        // The parent folder "missing" is never created, so the CSV log can't be written either.
        gui.Dialogs.SaveAnswers = {PathText(out.Path() / "missing" / "log.csv")};
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        // The order is fixed: the CSV log fails first, the error log second. Each text must name
        // its file, so that the user knows which log is lacking.
        QCOMPARE(gui.Dialogs.Errors.size(), std::size_t(2));
        QVERIFY2(gui.Dialogs.Errors[0].find("log.csv") != std::string::npos, gui.Dialogs.Errors[0].c_str());
        QVERIFY2(gui.Dialogs.Errors[1].find("PondmarkErrorsLog.txt") != std::string::npos,
                 gui.Dialogs.Errors[1].c_str());
        QCOMPARE(gui.Dialogs.Messages.size(), std::size_t(2));
        QVERIFY(gui.Dialogs.Messages[0].starts_with("Failed to copy: " + PathText(source.Path() / "abc.txt") + " "));
        QCOMPARE(gui.Dialogs.Messages[1],
                 std::string(
                     "Files copied (zero based counter): 1. Copy errors : 1. Hash mismatches: 1. Zero byte files: 0"));
        QCOMPARE(gui.Find<QStatusBar>("StatusBar3")->currentMessage(), QString("Finished."));
        QVERIFY(Go(gui)->isEnabled());
    }

    void ClosingTheResultsEmptiesThemAndTheNextRunFillsThemAgain() {
        TempFolder source, destination;
        source.Write("abc.txt", "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        ClickFolder(gui, "DirListB", destination.Path());
        gui.Find<QCheckBox>("SaveToCSVCheckBox2")->setChecked(false);
        // One answer for each of the two runs below.
        gui.Dialogs.QuestionAnswers = {TDialogAnswer::Yes, TDialogAnswer::Yes};
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        QCOMPARE(ResultsGrid(gui)->model()->rowCount(), 1);
        gui.Windows.frmDisplayGrid1->close();
        QVERIFY(!gui.Windows.frmDisplayGrid1->isVisible());
        QCOMPARE(ResultsGrid(gui)->model()->rowCount(), 0);
        // The grid keeps its heading row when emptied, so its own count is 1 where the model's is
        // 0. Losing that row would leave the next run without titles, which the last check of this
        // test looks for.
        QCOMPARE(gui.Windows.frmDisplayGrid1->CopyAndHashGrid().RowCount(), 1);
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        QVERIFY(gui.Windows.frmDisplayGrid1->isVisible());
        // One row and not two: the second run starts from an emptied grid and doesn't add to the
        // first one's rows.
        QCOMPARE(ResultsGrid(gui)->model()->rowCount(), 1);
        QCOMPARE(Cell(gui, 1, 2), QString(kAbcSha1));
        QCOMPARE(ResultsGrid(gui)->model()->headerData(1, Qt::Horizontal).toString(), QString("Source File and Path"));
    }

    // At the window's own size, paths too long to show whole: the digests stay whole, the paths
    // share the rest, and the dates start within the view.
    void ResultsGivePathsTheWidthTheDigestsLeave() {
        TempFolder source, destination;
        // Two nested names of 60 characters make each path at least 121 characters longer than its
        // base folder, too long to fit beside two whole digests.
        const std::filesystem::path deep = std::filesystem::path(std::string(60, 'a')) / std::string(60, 'b');
        std::filesystem::create_directories(source.Path() / deep);
        source.Write(PathText(deep / "abc.txt"), "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        ClickFolder(gui, "DirListB", destination.Path());
        gui.Find<QCheckBox>("SaveToCSVCheckBox2")->setChecked(false);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        QCOMPARE(Cell(gui, 1, 2), QString(kAbcSha1));
        TStringGridView* grid = ResultsGrid(gui);
        const QFontMetrics metrics = grid->fontMetrics();
        QVERIFY(grid->columnWidth(2) >= metrics.horizontalAdvance(kAbcSha1));
        QVERIFY(grid->columnWidth(4) >= metrics.horizontalAdvance(kAbcSha1));
        const int shown = grid->viewport()->width();
        // What remains for the two path columns once the counter and both digests have their
        // widths. For example, a view of 1000 with columns of 40, 330 and 330 leaves 300.
        const int left = shown - grid->columnWidth(0) - grid->columnWidth(2) - grid->columnWidth(4);
        const int paths = grid->columnWidth(1) + grid->columnWidth(3);
        // The paths may fall short of the rest by up to four average characters, which leaves a
        // strip for the dates column. With 300 left and characters 8 wide, they must take at least
        // 268.
        QVERIFY2(paths >= left - 4 * metrics.averageCharWidth(),
                 qPrintable(QString("paths %1 wide of %2 left").arg(paths).arg(left)));
        // This is the upper limit to the check above: paths that took all the remaining width
        // would push the dates out of view.
        QVERIFY(grid->horizontalHeader()->sectionViewportPosition(5) < shown);
    }

    void AListingWithoutADestinationListsTheFiles() {
        TempFolder source;
        source.Write("abc.txt", "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        // Ticking the box is what enables Go here, as only a source was clicked.
        gui.Find<QCheckBox>("CheckBoxListOfDirsAndFilesOnly")->setChecked(true);
        gui.Find<QCheckBox>("SaveToCSVCheckBox2")->setChecked(false);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        // A listing shows the source in its LongPathText form, whereas the copy tests compare
        // plain PathText. The digest cell stays empty and the summary counts 0 files copied.
        QCOMPARE(Cell(gui, 1, 1), QString::fromStdString(LongPathText(source.Path() / "abc.txt")));
        QVERIFY(Cell(gui, 1, 2).isEmpty());
        QCOMPARE(gui.Dialogs.Messages,
                 (std::vector<std::string>{"An attempt to compute file date attributes was also conducted. Scroll to "
                                           "the right if they are not visible.",
                                           "Files copied (zero based counter): 0. Copy errors : 0. Hash mismatches: 0. "
                                           "Zero byte files: 0"}));
        // No destination was ever chosen: after the run in tree mode, Go is greyed again.
        QVERIFY(!Go(gui)->isEnabled());
    }

    // While the question is open: a second Go and the Stop button.
    void AStopBeforeTheFirstFileCopiesNothingAndASecondGoIsRefused() {
        TempFolder source, destination;
        source.Write("abc.txt", "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        ClickFolder(gui, "DirListB", destination.Path());
        gui.Find<QCheckBox>("SaveToCSVCheckBox2")->setChecked(false);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        bool greyed = false;
        // Runs while the question is open, that is, after Go was clicked but before the answer Yes
        // is given.
        gui.Dialogs.WhileAsking = [&] {
            greyed = !Go(gui)->isEnabled() && !gui.Find<QPushButton>("btnRecursiveDirectoryHashing")->isEnabled();
            // The slot is called directly because a mouse click on the greyed button would do
            // nothing. This shows that the run guards itself and doesn't rely on the button's
            // state alone.
            gui.Form().Button8CopyAndHashClick();
            // Stop comes before the Yes, so the run has to remember it; starting after the answer
            // as if nothing had been pressed would copy the file.
            QTest::mouseClick(gui.Find<QPushButton>("btnStopScan2"), Qt::LeftButton);
        };
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        QVERIFY(greyed);
        // A second question would mean that the nested Go had started a run of its own.
        QCOMPARE(gui.Dialogs.Questions.size(), std::size_t(1));
        QCOMPARE(gui.Dialogs.Messages.back(),
                 std::string(
                     "Files copied (zero based counter): 0. Copy errors : 0. Hash mismatches: 0. Zero byte files: 0"));
        QVERIFY(!std::filesystem::exists(destination.Path() / kRunFolder));
        QVERIFY(Go(gui)->isEnabled());
    }

    void ClosingDuringARunStopsItAndCloses() {
        TempFolder source, destination;
        source.Write("abc.txt", "abc");
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        ClickFolder(gui, "DirListB", destination.Path());
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        // The window is asked to close from within the open question, and Yes is still returned
        // afterwards. The run must treat the closing as a stop in spite of that answer.
        gui.Dialogs.WhileAsking = [&] { gui.Form().close(); };
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        QVERIFY(gui.Dialogs.Messages.empty());
        // The CSV box is still ticked, so a normal end would ask where to save the log. A run
        // ended by closing must show no dialog after the question.
        QVERIFY(gui.Dialogs.SaveRequests.empty());
        QVERIFY(gui.Dialogs.Errors.empty());
        QVERIFY(!std::filesystem::exists(destination.Path() / kRunFolder));
        // Polled, because the window may only disappear after the run has ended and events are
        // handled again.
        QTRY_VERIFY(!gui.Form().isVisible());
    }

    // Stopped or closed in the middle of a run, the page leaves a copy under its name only where
    // it was read back and matched: each holds its source's bytes and has its row in the results.
    void AStopOrACloseMidRunLeavesOnlyVerifiedCopies_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Stop") << false;
        QTest::newRow("closing the window") << true;
    }
    void AStopOrACloseMidRunLeavesOnlyVerifiedCopies() {
        QFETCH(bool, closing);
        TempFolder source, destination;
        // Ten folders of 200 files make 2000 files, enough for the run to be caught midway. Sizes
        // go from 0 to 199 * 37 = 7363 bytes, and each folder has its own letter, so a cut-off
        // copy or one taken from another folder differs from its source, save for the empty files.
        for (int folder = 0; folder < 10; ++folder) {
            const std::filesystem::path name = std::to_string(folder);
            std::filesystem::create_directory(source.Path() / name);
            for (int file = 0; file < 200; ++file)
                source.Write(PathText(name / std::to_string(file)), std::string(file * 37, 'a' + folder));
        }
        TGuiFixture gui;
        ShowCopyPage(gui);
        ClickFolder(gui, "DirListA", source.Path());
        ClickFolder(gui, "DirListB", destination.Path());
        gui.Find<QCheckBox>("SaveToCSVCheckBox2")->setChecked(false);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        QTimer ending;
        // The click on Go doesn't return until the run is over, so the stop has to come from a
        // timer that fires while the run lets events through.
        QObject::connect(&ending, &QTimer::timeout, [&] {
            // Waiting for 100 files ensures that there are finished copies to check, with up to
            // 1900 still to come.
            if (Text(gui, "lblNoOfFilesToExamine2").toInt() < 100)
                return;
            // The timer is stopped first so that closing or clicking, which may handle further
            // events, can't set off this handler again.
            ending.stop();
            if (closing)
                gui.Form().close();
            else
                QTest::mouseClick(gui.Find<QPushButton>("btnStopScan2"), Qt::LeftButton);
        });
        // Must be started before the click below, which blocks until the run ends.
        ending.start(1);
        QTest::mouseClick(Go(gui), Qt::LeftButton);
        // Collects the destination paths the results window reports; rows without one name no copy
        // and are skipped.
        std::set<QString> told;
        for (int row = 1; row <= ResultsGrid(gui)->model()->rowCount(); ++row)
            if (!Cell(gui, row, 3).isEmpty())
                told.insert(Cell(gui, row, 3));
        const std::filesystem::path run = destination.Path() / kRunFolder;
        int named = 0;
        // Every regular file below the run folder counts, so a half-written copy left under any
        // name would fail the checks that follow.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(run))
            if (entry.is_regular_file()) {
                ++named;
                // Rebuilt below the run folder: the source's whole path.
                const std::filesystem::path original = "/" / entry.path().lexically_relative(run);
                QVERIFY2(told.contains(Q(entry.path())), qPrintable(Q(entry.path())));
                QCOMPARE(FileBytes(entry.path()), FileBytes(original));
            }
        // The loop showed that each file found has a row. Equal counts then prove the reverse as
        // well: no row names a copy that isn't on disk.
        QCOMPARE(named, static_cast<int>(told.size()));
    }
};

// Supplies a main() that creates the QApplication and runs the private slots. The .moc include
// after it is needed because a class with Q_OBJECT is defined in a .cpp file and not in a header.
QTEST_MAIN(CopyPageTest)
#include "copy_page_test.moc"
