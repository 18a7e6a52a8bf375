// The Compare Directories page: two trees compared, the verdict, the report and the export.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <map>

#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "hash/file_digest.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "widgets/radio_group.h"
#include "widgets/string_grid_view.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// sha1sum's digests of "one\n" and "changed\n".
constexpr char kOneSha1[] = "C7059BB19433CC3CABAA6236C83D56668A843DD2";
// The grids show digests in upper case, but the mismatch message writes them in lower case, so
// this one is kept as the message prints it.
constexpr char kChangedSha1Lower[] = "2f6933b5ee0f5fdd823d9717d8729f3c2523811b";

// Reads a label by its object name. The comparisons made with it are exact, so trailing spaces and
// the "..." placeholder count.
QString Text(TGuiFixture& gui, const char* label) {
    return gui.Find<QLabel>(label)->text();
}

// Each answer is queued before its click, because the click asks for the folder while it is being
// handled. A is chosen before B, so the answers are queued in the order of the questions.
void ChooseFolders(TGuiFixture& gui, const std::filesystem::path& a, const std::filesystem::path& b) {
    gui.Dialogs.FolderAnswers.push_back(PathText(a));
    QTest::mouseClick(gui.Find<QPushButton>("btnDirA"), Qt::LeftButton);
    gui.Dialogs.FolderAnswers.push_back(PathText(b));
    QTest::mouseClick(gui.Find<QPushButton>("btnDirB"), Qt::LeftButton);
}

// The tests read the verdict straight after this returns, so they rely on the click being handled
// to the end of the run, with the window's events served meanwhile.
void Compare(TGuiFixture& gui) {
    QTest::mouseClick(gui.Find<QPushButton>("btnCompare"), Qt::LeftButton);
}

// True only when all three export buttons are enabled. A false result can mean that just one is
// disabled, so the tests that expect a disabled export look at the buttons themselves.
bool ExportEnabled(TGuiFixture& gui) {
    return gui.Find<QPushButton>("btnCopyToClipboardA")->isEnabled() &&
           gui.Find<QPushButton>("btnCopyToClipboardB")->isEnabled() &&
           gui.Find<QPushButton>("btnSaveComparisons")->isEnabled();
}

// One file in each tree, under different names, so a match can come only from the content. Tests
// declare it ahead of the fixture: locals are destroyed in reverse order, so the folders outlive
// the window that was given their paths.
struct TwoTrees {
    TempFolder A, B;
    TwoTrees(std::string_view contentA, std::string_view contentB) {
        A.Write("x.txt", contentA);
        B.Write("renamed.txt", contentB);
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own TGuiFixture, so no
// folder choice, grid row or queued answer passes from one test to the next. Tests that must act
// in the middle of a run replace services.DigestFile, which the page calls for the files it
// hashes. That hook is installed before the window exists, so it captures a null form pointer by
// reference, and the pointer has to be filled in before the first Compare.
class CompareDirectoriesPageTest : public QObject {
    Q_OBJECT
private slots:
    void StartsWithItsTextsAndTheExportDisabled() {
        TGuiFixture gui;
        QCOMPARE(Text(gui, "lblStatusA"), QString("Status: "));
        QCOMPARE(Text(gui, "lblHashMatchA"), QString("Hash Match?   "));
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("  ..."));
        QCOMPARE(Text(gui, "lblTotalFileCountA"), QString("Total Files in Dir A :  "));
        QCOMPARE(Text(gui, "lblDirAName"), QString("..."));
        // The buttons are checked one at a time, since ExportEnabled would already be false with a
        // single one disabled. The name is passed along so that a failure tells which button it
        // was.
        for (const char* button : {"btnCopyToClipboardA", "btnCopyToClipboardB", "btnSaveComparisons"})
            QVERIFY2(!gui.Find<QPushButton>(button)->isEnabled(), button);
        // Tab indexes count from zero, and 5 is this page. The tests that switch tabs below depend
        // on the same number.
        QCOMPARE(gui.Find<QTabWidget>("PageControl1")->widget(5)->toolTip(),
                 QString("Choose Directory A and compare it against Directory B to see if their contents are both the "
                         "same"));
    }

    void SameContentUnderOtherNamesMatches() {
        TwoTrees trees("one\n", "one\n");
        TGuiFixture gui;
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        const QString a = ShownPath(trees.A.Path());
        const QString b = ShownPath(trees.B.Path());
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("MATCH!"));
        QCOMPARE(Text(gui, "lblStatusB"), "Finished examining files. " + a + " matches " + b);
        QCOMPARE(Text(gui, "lblFileCountDiffB"), QString("0"));
        QCOMPARE(Text(gui, "lblTotalFileCountNumberA"), QString("1"));
        QCOMPARE(Text(gui, "lblTotalFileCountNumberB"), QString("1"));
        // Start and finish are expected as one fixed text, so the test needs a clock that stands
        // still in the fixture. The time taken is then exactly zero.
        QCOMPARE(Text(gui, "lblTimeStartB"), QString("20-12-26 09.05.07"));
        QCOMPARE(Text(gui, "lblTimeFinishedB"), QString("20-12-26 09.05.07"));
        QCOMPARE(Text(gui, "lblTimeTakenB"), QString("0 hrs, 0 min, 0 sec"));
        auto* grid = gui.Find<TStringGridView>("sgDirA");
        // Row 0 is the first file, as the headings are no row of the model. Column 0 holds the
        // running number, column 1 the path and column 2 the digest.
        QCOMPARE(grid->model()->index(0, 1).data().toString(), ShownPath(trees.A.Path() / "x.txt"));
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QString(kOneSha1));
        QVERIFY(ExportEnabled(gui));
        // A match is told by the labels alone; only a mismatch opens a message.
        QVERIFY(gui.Dialogs.Messages.empty());
    }

    void ChangedFileIsReportedInAMessage() {
        TwoTrees trees("one\n", "changed\n");
        TGuiFixture gui;
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        // Each tree holds one file, so the counts agree and the verdict has to blame the hashes.
        // With unequal counts the page uses another text, as the surplus copy test shows.
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("MIS-MATCH! File count is the same, but hashes differ."));
        QCOMPARE(Text(gui, "lblStatusB"), QString("There is a hash mis-match between the two directories."));
        // The vector has a single element: both files are reported in one message, a line each,
        // with B's file ahead of A's. The digests differ, so neither file has a partner in the
        // other tree and both are listed.
        QCOMPARE(gui.Dialogs.Messages,
                 std::vector<std::string>{PathText(trees.B.Path() / "renamed.txt") + " " + kChangedSha1Lower +
                                          " is a hash mismatch\n" + PathText(trees.A.Path() / "x.txt") + " " +
                                          "c7059bb19433cc3cabaa6236c83d56668a843dd2 is a hash mismatch"});
    }

    // B holds "one\n" twice, A once: the message names B's second copy, not "identical files".
    void SurplusCopyIsNamedInTheMessage() {
        TwoTrees trees("one\n", "one\n");
        // A now has one file and B two, all with the same digest. A's x.txt can pair with only one
        // of B's, and by name "renamed.txt" comes before "z copy.txt", so the latter is left over.
        trees.B.Write("z copy.txt", "one\n");
        TGuiFixture gui;
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("MIS-MATCH! File counts are different."));
        QCOMPARE(Text(gui, "lblStatusB"), QString("There is a mis-match between the two directories."));
        // Comparing the whole list also proves that neither x.txt nor renamed.txt is named: they
        // form the pair.
        QCOMPARE(gui.Dialogs.Messages,
                 std::vector<std::string>{PathText(trees.B.Path() / "z copy.txt") +
                                          " c7059bb19433cc3cabaa6236c83d56668a843dd2 is a surplus copy: the other "
                                          "directory holds fewer files with this hash"});
    }

    void FoldersNotChosenGetAMessageAndNoVerdict() {
        TGuiFixture gui;
        Compare(gui);
        // Both missing folders are reported together in one message, so the user need not press
        // Compare again to learn of the second.
        QCOMPARE(gui.Dialogs.Messages,
                 std::vector<std::string>{"Directory A is not chosen: choose it with \"Select Directory A\"\n"
                                          "Directory B is not chosen: choose it with \"Select Directory B\""});
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("..."));
        // A run that has begun leaves "Please wait..." here, as the unreadable file test shows.
        // The untouched "..." therefore proves that no run was started.
        QCOMPARE(Text(gui, "lblTimeFinishedB"), QString("..."));
        QVERIFY(!gui.Find<QPushButton>("btnSaveComparisons")->isEnabled());
    }

    // What is no regular file is shown unread and counts for nothing: a copy holds none of it.
    void PipesSocketsAndDevicesShowTheirKindAndTakeNoPartInTheVerdict() {
        // The regular files match on their own, so any effect of the special files added to A
        // would show as a mismatch or as a count other than 1.
        TwoTrees trees("one\n", "one\n");
        // Opening a pipe for reading normally blocks until a writer comes. An attempt to hash this
        // one would hang the test, not just give a wrong row.
        MakeFifo(trees.A.Path() / "pipe");
        MakeSocket(trees.A.Path() / "socket");
        // Creating a character device takes privileges a test run may lack, so a link to an
        // existing one is used. The expected kind is that of the link's target, not of the link.
        std::filesystem::create_symlink("/dev/null", trees.A.Path() / "null");
        // Keyed by file name, so the test does not depend on the order in which the directory is
        // walked.
        std::map<QString, QString> kinds = {{"x.txt", kOneSha1},
                                            {"pipe", "NOT A REGULAR FILE (FIFO)"},
                                            {"socket", "NOT A REGULAR FILE (SOCKET)"},
                                            {"null", "NOT A REGULAR FILE (CHARACTER DEVICE)"}};
        // A block device cannot be made on every machine. Only when it was made do the expected
        // rows grow, from four to six. The link's target is relative and is resolved from the
        // folder the link lies in.
        if (MakeBlockDevice(trees.A.Path() / "disk")) {
            std::filesystem::create_symlink("disk", trees.A.Path() / "link to disk");
            kinds["disk"] = kinds["link to disk"] = "NOT A REGULAR FILE (BLOCK DEVICE)";
        }
        TGuiFixture gui;
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("MATCH!"));
        QCOMPARE(Text(gui, "lblFileCountDiffB"), QString("0"));
        // The grid has at least four rows here, yet the total is 1: only x.txt is counted, which
        // is why the difference to B stays 0.
        QCOMPARE(Text(gui, "lblTotalFileCountNumberA"), QString("1"));
        auto* grid = gui.Find<TStringGridView>("sgDirA");
        std::map<QString, QString> shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown[QFileInfo(grid->model()->index(row, 1).data().toString()).fileName()] =
                grid->model()->index(row, 2).data().toString();
        // Comparing the whole maps finds a missing file and an unexpected one as well as a wrong
        // kind.
        QCOMPARE(shown, kinds);
        QVERIFY(gui.Dialogs.Errors.empty());
    }

    void FileThatCannotBeReadEndsTheRunWithoutAVerdict() {
        TwoTrees trees("one\n", "one\n");
        TGuiFixture gui([](TMainFormServices& services) {
            services.DigestFile = [](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                     const TStopFlag* stop) -> TFileDigest {
                // Only B's file fails; x.txt in A still gets its real digest.
                if (file.Path().filename() == "renamed.txt")
                    throw std::runtime_error("Unable to open file \"" + PathText(file.Path()) + "\"");
                return FileDigest(file, algorithm, stop);
            };
        });
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        // The text of the exception reaches the user unchanged. The hook prints the path as the
        // page hands it over, so the expected path is in its LongPathText form, unlike the one the
        // test chose.
        QCOMPARE(gui.Dialogs.Errors, std::vector<std::string>{"Unable to open file \"" +
                                                              LongPathText(trees.B.Path() / "renamed.txt") + "\""});
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("..."));
        // The finish time is not written when a run breaks off, so the label keeps the text it was
        // given at the start.
        QCOMPARE(Text(gui, "lblTimeFinishedB"), QString("Please wait..."));
        QCOMPARE(Text(gui, "lblStatusB"), QString("The comparison could not be finished: no verdict."));
        // The rows filled so far can be saved.
        QVERIFY(ExportEnabled(gui));
    }

    // While a second run hashes, nothing of the first is shown or can be saved.
    void ASecondRunShowsNothingOfTheFirst() {
        TwoTrees trees("one\n", "one\n");
        TMainForm* form = nullptr;
        // A row count is never negative, so -1 means "not looked yet". It makes the hook look only
        // once, at the first digest of the second run, and fails the test if the hook never gets
        // there.
        int rowsInB = -1;
        // Starts as true, the failing value, so the test cannot pass without the look having taken
        // place.
        bool exportEnabled = true;
        int run = 0;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                if (run == 2 && rowsInB < 0)
                    OnWindowThread(form, [&] {
                        // Widgets may be used only on the thread they live on, while a digest may
                        // run on another. Everything that reads the window is therefore handed to
                        // OnWindowThread.
                        rowsInB = form->findChild<TStringGridView*>("sgDirB")->model()->rowCount();
                        exportEnabled = form->findChild<QPushButton*>("btnSaveComparisons")->isEnabled() ||
                                        form->findChild<QPushButton*>("btnCopyToClipboardB")->isEnabled();
                    });
                return FileDigest(file, algorithm, stop);
            };
        });
        // Must come before the first Compare, since the hook uses the pointer. Choosing folders
        // does not need it.
        form = &gui.Form();
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        run = 1;
        Compare(gui);
        // Makes sure the first run left something to clear; without it an empty grid and a
        // disabled export in the second run would prove little.
        QVERIFY(ExportEnabled(gui));
        run = 2;
        Compare(gui);
        QCOMPARE(rowsInB, 0);
        QVERIFY(!exportEnabled);
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("MATCH!"));
    }

    void ClipboardButtonsCopyTheirGrids() {
        TwoTrees trees("one\n", "one\n");
        TGuiFixture gui;
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        QTest::mouseClick(gui.Find<QPushButton>("btnCopyToClipboardB"), Qt::LeftButton);
        // Cells are separated by tabs and lines end in CR LF. The text begins with a tab because
        // the column of running numbers has an empty heading; the first file's line begins with
        // its number, 1.
        QCOMPARE(QApplication::clipboard()->text(), "\tFile Path and Name (Dir B)\tHash Value\r\n1\t" +
                                                        ShownPath(trees.B.Path() / "renamed.txt") + "\t" + kOneSha1 +
                                                        "\r\n");
        QCOMPARE(gui.Dialogs.Messages,
                 std::vector<std::string>{"Content of Grid B is in clipboard. Ctrl+V to paste it elsewhere"});
    }

    void SaveOffersTwoCsvFilesAndAnHtmlPage() {
        TwoTrees trees("one\n", "one\n");
        TempFolder out;
        TGuiFixture gui;
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        const auto csvA = out.Path() / "a.csv", csvB = out.Path() / "b.csv", html = out.Path() / "both.html";
        // The answers stand in the order of the offers: grid A, grid B, then the page with both.
        gui.Dialogs.SaveAnswers = {PathText(csvA), PathText(csvB), PathText(html)};
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveComparisons"), Qt::LeftButton);
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{"You will now be prompted to save two seperate CSV "
                                                                "files and one combined HTML file..."});
        const auto& asked = gui.Dialogs.SaveRequests;
        // QCOMPARE leaves the test function when it fails, so the indexes 0 to 2 used below are in
        // range. It also wants both sides to be of one type, hence the std::size_t.
        QCOMPARE(asked.size(), std::size_t(3));
        QCOMPARE(QString::fromStdString(asked[0].Title), QString("Save Grid A as CSV log file as..."));
        QCOMPARE(QString::fromStdString(asked[1].Title), QString("Save Grid B as CSV log file as..."));
        QCOMPARE(QString::fromStdString(asked[1].Filter), QString("Comma Sep|*.csv|Text file|*.txt"));
        // The one dialog keeps the name chosen last.
        QCOMPARE(asked[1].FileName, PathText(csvA));
        QCOMPARE(QString::fromStdString(asked[2].Title), QString("Save Grids A and B as HTML log file as..."));
        QCOMPARE(QString::fromStdString(asked[2].Filter), QString("HTML|*.html"));
        QCOMPARE(QString::fromStdString(asked[2].DefaultExt), QString("html"));
        // The headings are searched with a line end before them, as other lines precede them in
        // the file. The search text stops after the first row's number, so it does not depend on
        // how the path is quoted.
        QVERIFY(FileBytes(csvA).find("\r\n,\"File Path and Name (Dir A)\",\"Hash Value\"\r\n1,") != std::string::npos);
        QVERIFY(FileBytes(csvB).find("\r\n,\"File Path and Name (Dir B)\",\"Hash Value\"\r\n1,") != std::string::npos);
        QVERIFY(FileBytes(html).find("<p>Result? : MATCH!</p>\r\n") != std::string::npos);
    }

    void CancelledOffersWriteNothing() {
        TwoTrees trees("one\n", "one\n");
        TempFolder out;
        TGuiFixture gui;
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        // An empty optional stands for a cancelled dialog.
        gui.Dialogs.SaveAnswers = {std::nullopt, std::nullopt, std::nullopt};
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveComparisons"), Qt::LeftButton);
        // Cancelling one offer does not skip the next: each of the three files is offered on its
        // own.
        QCOMPARE(gui.Dialogs.SaveRequests.size(), std::size_t(3));
        // The one message is the announcement made before the first offer; nothing is reported as
        // saved.
        QCOMPARE(gui.Dialogs.Messages.size(), std::size_t(1));
        QVERIFY(std::filesystem::is_empty(out.Path()));
    }

    // The window is painted while files are hashed, and nothing starts another run meanwhile.
    void DuringARunTheWindowLivesAndRefusesASecondRun() {
        TwoTrees trees("one\n", "one\n");
        TMainForm* form = nullptr;
        bool refusing = false;
        int digests = 0;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                ++digests;
                OnWindowThread(form, [&] {
                    refusing = !form->findChild<QPushButton*>("btnCompare")->isEnabled() &&
                               !form->findChild<QPushButton*>("btnDirA")->isEnabled() &&
                               !form->findChild<TRadioGroup*>("AlgorithmChoiceRadioBox6")->isEnabled();
                    // The handler is called directly because a click on a disabled button would
                    // never reach it. It has to refuse a second run by itself, not only through
                    // the button.
                    form->btnCompareClick();
                });
                return FileDigest(file, algorithm, stop);
            };
        });
        form = &gui.Form();
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        QVERIFY(refusing);
        // One file in each tree makes two digests. A second run let in by the hook would have
        // raised the count.
        QCOMPARE(digests, 2);
        QVERIFY(gui.Find<QPushButton>("btnCompare")->isEnabled());
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("MATCH!"));
    }

    // A click on the Text page (set to MD5) while the trees are hashed, and the page's own choice
    // changed by a program meanwhile: every digest of both trees is of the algorithm the
    // comparison started with.
    void ATabSwitchDuringTheRunKeepsTheComparisonsAlgorithm() {
        TwoTrees trees("one\n", "one\n");
        TMainForm* form = nullptr;
        // Filled on the window's thread only, so it needs no lock wherever the digests run.
        std::vector<HashAlgorithm> used;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                OnWindowThread(form, [&] {
                    used.push_back(algorithm);
                    form->findChild<TRadioGroup*>("AlgorithmChoiceRadioBox1")->SetItemIndex(0);
                    form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
                    // Disabling the box during a run stops the user but not a program, so this
                    // change does take place. The run must have kept the algorithm it began with.
                    form->findChild<TRadioGroup*>("AlgorithmChoiceRadioBox6")->SetItemIndex(3);
                });
                return FileDigest(file, algorithm, stop);
            };
        });
        form = &gui.Form();
        // The run has to begin on its own page, or the hook's switch to tab 0 would change
        // nothing.
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(5);
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        // SHA1 is the page's choice at the start, as nothing here sets another. The extra
        // parentheses keep the macro from taking the comma between the braces as the end of an
        // argument.
        QCOMPARE(used, (std::vector<HashAlgorithm>{HashAlgorithm::SHA1, HashAlgorithm::SHA1}));
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("MATCH!"));
        QCOMPARE(gui.Find<TStringGridView>("sgDirB")->model()->index(0, 2).data().toString(), QString(kOneSha1));
    }

    // A grid with focus keeps the tabs in reach: Ctrl+Tab to the next, Ctrl+Shift+Tab back.
    void CtrlTabLeavesEitherGridForTheNextOrTheFormerTab() {
        TwoTrees trees("one\n", "one\n");
        TGuiFixture gui;
        auto* tabs = gui.Find<QTabWidget>("PageControl1");
        tabs->setCurrentIndex(5);
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        for (const char* name : {"sgDirA", "sgDirB"}) {
            auto* grid = gui.Find<TStringGridView>(name);
            grid->setFocus();
            // With a current cell, the grid could use Tab to move between cells. The test shows
            // that with Ctrl the key goes to the tabs instead.
            grid->setCurrentIndex(grid->model()->index(0, 1));
            QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), 6);
            tabs->setCurrentIndex(5);
            // Qt reports Tab with Shift as Key_Backtab, so this is the key that a real
            // Ctrl+Shift+Tab delivers.
            QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(tabs->currentIndex(), 4);
            // Back to this page, so that the second grid starts from tab 5 as well and 6 and 4 are
            // again its neighbours.
            tabs->setCurrentIndex(5);
        }
    }

    void ClosingDuringARunEndsItAndCloses() {
        TwoTrees trees("one\n", "one\n");
        TMainForm* form = nullptr;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                OnWindowThread(form, [&] { form->close(); });
                // The close is seen at the digest's next read.
                return FileDigest(file, algorithm, stop);
            };
        });
        form = &gui.Form();
        ChooseFolders(gui, trees.A.Path(), trees.B.Path());
        Compare(gui);
        // Closing is the user's own wish, so the broken-off run shows neither a result nor an
        // error.
        QVERIFY(gui.Dialogs.Messages.empty());
        QVERIFY(gui.Dialogs.Errors.empty());
        QCOMPARE(Text(gui, "lblHashMatchB"), QString("..."));
        // The window may go only after the run has unwound and events are handled again, so the
        // check is repeated for a while instead of made once. The labels can still be read above
        // because the fixture keeps the form.
        QTRY_VERIFY(!gui.Form().isVisible());
    }
};

// Supplies a main that creates the QApplication the widgets need and runs the slots. The class is
// declared in a source file, so the output of moc has to be included after it.
QTEST_MAIN(CompareDirectoriesPageTest)
#include "compare_directories_page_test.moc"
