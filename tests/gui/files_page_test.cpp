// The FileS page: a folder's files hashed into the grid, duplicates, saves, stop and refusals.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "format/product.h"
#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "hash/file_digest.h"
#include "support/file_attributes.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "widgets/radio_group.h"
#include "widgets/string_grid_view.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

QString Text(TGuiFixture& gui, const char* label) {
    return gui.Find<QLabel>(label)->text();
}

// Rows are counted from 1, as if the titles were row 0, while the model counts its data rows from
// 0. Columns are not shifted: 1 is the file name, 2 its folder, 3 the digest or the reason there
// is none, 4 the size and 5 the duplicate mark.
QString Cell(TGuiFixture& gui, int row, int col) {
    auto* grid = gui.Find<TStringGridView>("RecursiveDisplayGrid1");
    return grid->model()->index(row - 1, col).data().toString();
}

// Counts data rows only, so the last row to ask Cell for is Rows itself.
int Rows(TGuiFixture& gui) {
    return gui.Find<TStringGridView>("RecursiveDisplayGrid1")->model()->rowCount();
}

// Runs a whole folder run: it returns once the files are hashed and the save and delete dialogs
// that follow have been answered. Those answers, and any timer meant to act during the run, must
// be set up before the call.
void StartRun(TGuiFixture& gui, const std::filesystem::path& folder) {
    gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    gui.Dialogs.FolderAnswers.push_back(PathText(folder));
    QTest::mouseClick(gui.Find<QPushButton>("btnRecursiveDirectoryHashing"), Qt::LeftButton);
}

// The digest a test gives in place of the program's, with the file as its path.
std::function<void(TMainFormServices&)>
DigestWith(std::function<std::string(const std::filesystem::path&, HashAlgorithm)> digest) {
    // Both lambdas hold the digest by value, because the service is used long after this function
    // has returned.
    return [digest](TMainFormServices& services) {
        services.DigestFile = [digest](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag*) {
            // An exception thrown here passes on to the run, which is how a test makes one file
            // fail.
            std::string text = digest(file.Path(), algorithm);
            // The size is the real one on disk, so the byte totals stay right even when the digest
            // text is invented.
            return TFileDigest{text, std::filesystem::file_size(file.Path()), {}};
        };
    };
}

} // namespace

// Each test builds a tree, opens a window on it and reads the grid, the labels and the recorded
// dialogs after StartRun. Saving a CSV is on by default, so a test either queues an answer for
// that dialog, turns the box off, or expects the run to end before it asks. Tests that act in the
// middle of a run do so from a replaced DigestFile, through OnWindowThread, or from a timer, as
// StartRun itself does not return until the run is over.
class FilesPageTest : public QObject {
    Q_OBJECT
private slots:
    void StartsWithItsDefaults() {
        TGuiFixture gui;
        QCOMPARE(gui.Find<QPushButton>("btnRecursiveDirectoryHashing")->text(), QString("Select &Directory"));
        QVERIFY(gui.Find<QCheckBox>("SaveToCSVCheckBox1")->isChecked());
        // The name of the box is passed as the message, so a failure says which one was ticked.
        for (const char* box : {"chkRecursiveDirOverride", "chkHiddenFiles", "FileTypeMaskCheckBox2",
                                "chkFlagDuplicates", "SaveToHTMLCheckBox1"})
            QVERIFY2(!gui.Find<QCheckBox>(box)->isChecked(), box);
        QVERIFY(!gui.Find<QPushButton>("btnClipboardResults")->isEnabled());
        // A widget on a tab that is not selected is never visible, so without this line the checks
        // of the mask field would say nothing about the check box.
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
        auto* masks = gui.Find<QLineEdit>("FileMaskField2");
        QCOMPARE(masks->text(), QString("*.doc;*.docx;*.xls;*.xlsx;*.pdf;"));
        QVERIFY(!masks->isVisible());
        gui.Find<QCheckBox>("FileTypeMaskCheckBox2")->setChecked(true);
        QVERIFY(masks->isVisible());
        gui.Find<QCheckBox>("FileTypeMaskCheckBox2")->setChecked(false);
        QVERIFY(!masks->isVisible());
        QVERIFY(!gui.Find<TStringGridView>("RecursiveDisplayGrid1")->isVisible());
    }

    void SizesInTheGridAndTheTotalFollowTheLocaleTheWindowIsGiven() {
        TempFolder tree;
        // 1536 bytes are 1.5 times 1024, a size whose short form needs a decimal separator.
        tree.Write("kibi.bin", std::string(1536, 'k'));
        TGuiFixture gui([](TMainFormServices& services) { services.Locale.DecimalSeparator = ","; });
        // The CSV box is ticked by default; the dialog it brings up is cancelled.
        gui.Dialogs.SaveAnswers.push_back(std::nullopt);
        StartRun(gui, tree.Path());
        QCOMPARE(Rows(gui), 1);
        QCOMPARE(Cell(gui, 1, 4), QString("1536 bytes (1,5 KiB)"));
        QCOMPARE(Text(gui, "lblTotalBytesExamined"), QString("1,5 KiB"));
    }

    // Follows one ordinary run from the folder dialog to the saved file: 3 bytes of \"abc\" and 6
    // of \"second\" give 2 files, 9 bytes and 100%.
    void RunFillsTheGridAndTheLabelsAndSavesTheCsv() {
        TempFolder tree, out;
        tree.Write("a.txt", "abc");
        // The blank in the name is what brings the quotes into its CSV field.
        tree.Write("b file.txt", "second");
        TGuiFixture gui;
        const std::string csv = PathText(out.Path() / "log.csv");
        gui.Dialogs.SaveAnswers.push_back(csv);
        StartRun(gui, tree.Path());

        QVERIFY(gui.Find<TStringGridView>("RecursiveDisplayGrid1")->isVisible());
        QCOMPARE(Rows(gui), 2);
        QCOMPARE(Text(gui, "lblNoFilesInDir"), QString("2"));
        QCOMPARE(Text(gui, "lblFilesExamined"), QString("2"));
        QCOMPARE(Text(gui, "lblPercentageComplete"), QString("100%"));
        QCOMPARE(Text(gui, "lblTotalBytesExamined"), QString("9 bytes"));
        QCOMPARE(Text(gui, "lblTimeTaken3"), QString("Started: 20-12-26 09.05.07"));
        QCOMPARE(Text(gui, "lblTimeTaken4"), QString("Time taken : 00.00.00"));
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(), QString(" DONE! "));
        QVERIFY(gui.Find<QPushButton>("btnClipboardResults")->isEnabled());
        QCOMPARE(gui.Find<QLineEdit>("DirSelectedField")->text(), ShownPath(tree.Path()));

        // Fails the test by an exception if no save dialog was asked for.
        const TFileDialog& asked = gui.Dialogs.SaveRequests.at(0);
        QCOMPARE(QString::fromStdString(asked.Title), QString("Save your CSV text log file as..."));
        QCOMPARE(QString::fromStdString(asked.Filter), QString("Comma Sep|*.csv|Text file|*.txt"));
        QCOMPARE(QString::fromStdString(asked.DefaultExt), QString("csv"));
        const std::string bytes = FileBytes(csv);
        // The log writes the year with four digits, while the label of the same run has two.
        const std::string firstLine = std::string(kMainWindowCaption) + ". Log generated: 20-12-2026 09.05.07\r\n";
        QCOMPARE(bytes.substr(0, firstLine.size()), firstLine);
        // The line starts with a comma because the first column has no title. Titles with a blank
        // are quoted, the others are not.
        QVERIFY(bytes.find(",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n") !=
                std::string::npos);
        QVERIFY(bytes.find("\"b file.txt\"," + FolderText(tree.Path()) + ",") != std::string::npos);
        QVERIFY(gui.Dialogs.Messages.empty());
    }

    // Names outside Windows' ANSI code page, the folder's and the file's, are listed as they are.
    void FolderAndFileOfAnyAlphabetAreListedWithTheirDigest() {
        TempFolder tree;
        std::filesystem::create_directory(tree.Path() / platform::PathOfText("данные"));
        tree.Write("данные/ωmega.txt", "abc");
        TGuiFixture gui;
        // Without the CSV there is no save dialog, so the run needs no further answer.
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        QCOMPARE(Rows(gui), 1);
        QCOMPARE(Cell(gui, 1, 1), QString::fromUtf8("ωmega.txt"));
        QCOMPARE(Cell(gui, 1, 2), QString::fromStdString(FolderText(tree.Path() / platform::PathOfText("данные"))));
        // sha1sum of "abc".
        QCOMPARE(Cell(gui, 1, 3), QString("A9993E364706816ABA3E25717850C26C9CD0D89D"));
        QVERIFY(gui.Dialogs.Messages.empty());
    }

    void CancelledFolderDialogOnlyResetsTheLabels() {
        TGuiFixture gui;
        // A value left over from before, to see that the click resets the label even though no
        // folder is chosen.
        gui.Find<QLabel>("lblFilesExamined")->setText("7");
        gui.Dialogs.FolderAnswers.push_back(std::nullopt);
        // Clicked directly, since StartRun would queue a folder as the answer.
        QTest::mouseClick(gui.Find<QPushButton>("btnRecursiveDirectoryHashing"), Qt::LeftButton);
        QCOMPARE(Text(gui, "lblFilesExamined"), QString("..."));
        QVERIFY(gui.Dialogs.Messages.empty());
        QVERIFY(gui.Dialogs.SaveRequests.empty());
    }

    // The path lies in a folder that exists but was itself never made, so the run must end with
    // the message before the grid is shown.
    void FolderThatIsNotOneIsRefused() {
        TempFolder tree;
        TGuiFixture gui;
        StartRun(gui, tree.Path() / "missing");
        QCOMPARE(
            gui.Dialogs.Messages,
            std::vector<std::string>{
                "Invalid directory selected\r\nYou must select a directory. Error code : No such file or directory"});
        QVERIFY(!gui.Find<TStringGridView>("RecursiveDisplayGrid1")->isVisible());
    }

    void HtmlPageIsSavedWithTheFolder() {
        TempFolder tree, out;
        tree.Write("x.txt", "x");
        TGuiFixture gui;
        // Only the HTML box is left on, so the first save request is the one for the page.
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        gui.Find<QCheckBox>("SaveToHTMLCheckBox1")->setChecked(true);
        const std::string html = PathText(out.Path() / "log.html");
        gui.Dialogs.SaveAnswers.push_back(html);
        StartRun(gui, tree.Path());
        QCOMPARE(QString::fromStdString(gui.Dialogs.SaveRequests.at(0).Title),
                 QString("Save your HTML log file as..."));
        QCOMPARE(QString::fromStdString(gui.Dialogs.SaveRequests.at(0).Filter), QString("HTML|*.html"));
        const std::string bytes = FileBytes(html);
        // A search from the end that may only match at position 0: the text must begin with this
        // tag.
        QVERIFY(bytes.rfind("<html>\r\n", 0) == 0);
        QVERIFY(bytes.find("<p><strong>File and Hash listing for: " + PathText(tree.Path()) + "</strong></p>\r\n") !=
                std::string::npos);
        QVERIFY(bytes.find("<td>x.txt</td>\r\n") != std::string::npos);
    }

    // Three files of equal content make two duplicates, since one copy is kept. The fourth file
    // differs and must be neither marked nor deleted.
    void DuplicatesAreMarkedAndDeletedOnYes() {
        TempFolder tree;
        tree.Write("one", "same");
        // The byte F6 is not valid UTF-8 on its own. A name like this must still be marked and, if
        // it is one of the two copies to go, found again on disk.
        tree.Write("tw\xf6", "same");
        tree.Write("three", "same");
        tree.Write("other", "different");
        TGuiFixture gui;
        gui.Find<QCheckBox>("chkFlagDuplicates")->setChecked(true);
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        StartRun(gui, tree.Path());
        QCOMPARE(gui.Dialogs.Questions, std::vector<std::string>{"2 duplicate files were found. Delete them now?"});
        // The user can see what goes and what stays, and Enter keeps everything.
        const TQuestion& asked = gui.Dialogs.QuestionRequests.at(0);
        QVERIFY(asked.Default == TDialogAnswer::No);
        // Counts the lines that name a kept copy in this folder, one for each file to be deleted.
        QCOMPARE(QString::fromStdString(asked.Details)
                     .count("\n    (the copy kept: " + QString::fromStdString(FolderText(tree.Path()))),
                 2);
        int marks = 0;
        for (int row = 1; row <= Rows(gui); ++row)
            marks += Cell(gui, row, 5).startsWith("Yes, of file ") ? 1 : 0;
        QCOMPARE(marks, 2);
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{"2 duplicate files deleted."});
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(), QString("Finished deleting 2 duplicate files"));
        // Every file but \"other\" is counted, and of the three equal ones a single one may
        // remain. Which one is left open.
        int left = 0;
        for (const auto& entry : std::filesystem::directory_iterator(tree.Path()))
            left += entry.path().filename() == "other" ? 0 : 1;
        QCOMPARE(left, 1);
        QCOMPARE(Rows(gui), 4); // deleted files keep their rows
    }

    // Twelve files, five of them copies in two groups: Yes deletes exactly the files the grid
    // marks, and the question names for each the group's first, unmarked file as the copy kept.
    void YesDeletesTheMarkedFilesAndKeepsTheUnmarked() {
        TempFolder tree;
        std::filesystem::create_directory(tree.Path() / "sub");
        // Groups of three and four equal files give 2 + 3 = 5 duplicates; with the five single
        // files below that makes twelve. Names in mixed case and in a subfolder make the order of
        // grid and question matter.
        for (const char* name : {"apple.txt", "Berry.txt", "sub/cherry.txt"})
            tree.Write(name, "first copy");
        for (const char* name : {"Date.txt", "elder.txt", "sub/Fig.txt", "sub/grape.txt"})
            tree.Write(name, "second copy");
        // The name is part of the content, so no two of these are alike.
        for (const char* name : {"u1", "u2", "u3", "sub/u4", "sub/u5"})
            tree.Write(name, std::string("only ") + name);
        TGuiFixture gui;
        gui.Find<QCheckBox>("chkFlagDuplicates")->setChecked(true);
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        StartRun(gui, tree.Path());
        QCOMPARE(Rows(gui), 12);
        QCOMPARE(gui.Dialogs.Questions, std::vector<std::string>{"5 duplicate files were found. Delete them now?"});

        // The grid keeps its rows and marks after the deletion: each group's first row is
        // unmarked, and each row after it names the file above.
        std::map<QString, std::string> keptOfDigest;
        // Gathered from the grid and later turned into the text the question should have had, so
        // the grid and the question are checked against each other.
        std::vector<std::pair<std::string, std::string>> marked; // file, copy kept
        for (int row = 1; row <= Rows(gui); ++row) {
            // The folder column ends with a separator, so folder and name join into a full path.
            const std::string file = (Cell(gui, row, 2) + Cell(gui, row, 1)).toStdString();
            const QString digest = Cell(gui, row, 3);
            // Equal digests stand next to each other in the grid, so a group begins where the
            // digest changes. Row 1 is tested first because there is no row above it to compare
            // with.
            const bool firstOfGroup = row == 1 || Cell(gui, row - 1, 3) != digest;
            if (firstOfGroup) {
                QCOMPARE(Cell(gui, row, 5), QString());
                keptOfDigest[digest] = file;
            } else {
                // The mark names the row directly above, which need not be the kept copy: the
                // third file of a group names the second. The question names the first, which is
                // why that one is remembered in the map.
                QCOMPARE(Cell(gui, row, 5), "Yes, of file " + Cell(gui, row - 1, 1));
                marked.emplace_back(file, keptOfDigest.at(digest));
            }
            // Checked on disk after the deletion: exactly the first file of each group is still
            // there.
            QCOMPARE(std::filesystem::exists(file), firstOfGroup);
        }
        QCOMPARE(marked.size(), std::size_t(5));
        // The question lists its files by path without regard to case, while the grid has them
        // grouped by digest, so the gathered pairs are put in the question's order.
        std::sort(marked.begin(), marked.end(), [](const auto& a, const auto& b) {
            return QString::fromStdString(a.first).compare(QString::fromStdString(b.first), Qt::CaseInsensitive) < 0;
        });
        std::string details;
        for (const auto& [file, kept] : marked)
            details += file + "\n    (the copy kept: " + kept + ")\n";
        QCOMPARE(gui.Dialogs.QuestionRequests.at(0).Details, details);
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{"5 duplicate files deleted."});
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(), QString("Finished deleting 5 duplicate files"));

        // One file of each content is left, whichever the walk met first.
        std::map<std::string, int> left;
        // Files are counted by content, so the result does not depend on which copy was kept.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Path()))
            if (entry.is_regular_file())
                ++left[FileBytes(entry.path())];
        // Two contents that had copies and five single ones make seven.
        QCOMPARE(left.size(), std::size_t(7));
        QCOMPARE(left.at("first copy"), 1);
        QCOMPARE(left.at("second copy"), 1);
    }

    // The walk meets one file by two paths, which gives two rows with the same digest. They are
    // not duplicates: deleting either would remove the only copy.
    void FileReachedThroughALinkedFolderIsNotOfferedForDeletion() {
        TempFolder tree;
        std::filesystem::create_directory(tree.Path() / "sub");
        tree.Write("sub/only.txt", "the only copy");
        std::filesystem::create_directory_symlink("sub", tree.Path() / "linkdir");
        TGuiFixture gui;
        gui.Find<QCheckBox>("chkFlagDuplicates")->setChecked(true);
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        // Yes is ready in case the question is asked after all; the file would then be gone and
        // the last check would fail too.
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::Yes);
        StartRun(gui, tree.Path());
        QCOMPARE(Rows(gui), 2);
        QVERIFY(gui.Dialogs.Questions.empty());
        QVERIFY(Cell(gui, 1, 5).isEmpty() && Cell(gui, 2, 5).isEmpty());
        QVERIFY(std::filesystem::exists(tree.Path() / "sub" / "only.txt"));
    }

    // After No there is one question, no message about a deletion, and both files are still on
    // disk.
    void DuplicatesAreKeptOnNo() {
        TempFolder tree;
        tree.Write("one", "same");
        tree.Write("two", "same");
        TGuiFixture gui;
        gui.Find<QCheckBox>("chkFlagDuplicates")->setChecked(true);
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        gui.Dialogs.QuestionAnswers.push_back(TDialogAnswer::No);
        StartRun(gui, tree.Path());
        QCOMPARE(gui.Dialogs.Questions.size(), std::size_t(1));
        QVERIFY(gui.Dialogs.Messages.empty());
        QVERIFY(std::filesystem::exists(tree.Path() / "one") && std::filesystem::exists(tree.Path() / "two"));
    }

    // None is read, and none is a failure: the grid shows what each is.
    void PipesSocketsAndDevicesShowTheirKindInPlaceOfADigest() {
        TempFolder tree;
        tree.Write("a.txt", "abc");
        MakeFifo(tree.Path() / "pipe");
        MakeSocket(tree.Path() / "socket");
        // A link to a device shows what it leads to, not that it is a link.
        std::filesystem::create_symlink("/dev/null", tree.Path() / "null");
        std::map<QString, QString> kinds = {{"a.txt", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
                                            {"pipe", "not a regular file (FIFO)"},
                                            {"socket", "not a regular file (socket)"},
                                            {"null", "not a regular file (character device)"}};
        // Making a block device takes rights the test may not have. Where it fails, the tree
        // simply lacks these two entries and the expected list does too.
        if (MakeBlockDevice(tree.Path() / "disk")) {
            std::filesystem::create_symlink("disk", tree.Path() / "link to disk");
            kinds["disk"] = kinds["link to disk"] = "not a regular file (block device)";
        }
        TGuiFixture gui;
        gui.Dialogs.SaveAnswers.push_back(std::nullopt);
        StartRun(gui, tree.Path());
        // Collected by name, so the comparison does not depend on the order of the walk, and an
        // extra or absent row shows as well.
        std::map<QString, QString> shown;
        for (int row = 1; row <= Rows(gui); ++row)
            shown[Cell(gui, row, 1)] = Cell(gui, row, 3);
        QCOMPARE(shown, kinds);
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(), QString(" DONE! "));
        // Only the 3 bytes of a.txt count; the other entries add nothing.
        QCOMPARE(Text(gui, "lblTotalBytesExamined"), QString("3 bytes"));
        QVERIFY(gui.Dialogs.Messages.empty());
    }

    // One file's digest throws and the other's is real. The run must still finish, save its log,
    // count the failure in a message and put the reason in that file's row.
    void FileThatCannotBeDigestedKeepsTheRunGoing() {
        TempFolder tree, out;
        tree.Write("good", "g");
        tree.Write("bad", "b");
        TGuiFixture gui(DigestWith([](const std::filesystem::path& file, HashAlgorithm algorithm) {
            if (file.filename() == "bad")
                throw std::runtime_error("Unable to open file \"" + PathText(file) + "\"");
            return FileDigestText(file, algorithm);
        }));
        gui.Dialogs.SaveAnswers.push_back(PathText(out.Path() / "log.csv"));
        StartRun(gui, tree.Path());
        QCOMPARE(Rows(gui), 2);
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(), QString(" DONE! "));
        QCOMPARE(gui.Dialogs.Messages,
                 std::vector<std::string>{"1 file could not be digested; the Hash Value column of its row says why."});
        // Only the file that was digested counts.
        QCOMPARE(Text(gui, "lblTotalBytesExamined"), QString("1 bytes"));
        // The order of the two rows is not assumed, so each is searched for the reason.
        bool shown = false;
        for (int row = 1; row <= Rows(gui); ++row)
            shown = shown || Cell(gui, row, 3).startsWith("Unable to open file");
        QVERIFY(shown);
        QVERIFY(std::filesystem::exists(out.Path() / "log.csv"));
    }

    // Stop lets the files in hand finish, and they get their rows; the files after them get none.
    // The window holds the run back once as many files are in hand as it lets be, which this
    // tree's count is well beyond.
    void StopLetsTheFilesInHandFinishAndLeavesLaterRowsEmpty() {
        TempFolder tree;
        constexpr int kFiles = 2000;
        for (int i = 0; i < kFiles; ++i)
            tree.Write(std::to_string(i), "x");
        TMainForm* form = nullptr;
        // Atomic because the digests run on other threads than the one that reads the counters.
        std::atomic<int> digests = 0;
        std::atomic<bool> digestStopped = false;
        TGuiFixture gui([&](TMainFormServices& services) {
            // With a single job the files are digested one at a time, so the first call is certain
            // to come before the others.
            services.FolderRunJobs = 1;
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                // Only the first digest presses Stop. The counter goes on through the second run,
                // so Stop is not pressed again there.
                if (++digests == 1)
                    OnWindowThread(form, [&] {
                        QTest::mouseClick(form->findChild<QPushButton*>("btnStopScan1"), Qt::LeftButton);
                    });
                // Looks at the flag after Stop was pressed: the button must end the run without
                // interrupting a digest, unlike closing the window.
                digestStopped = digestStopped || stop->load();
                return FileDigest(file, algorithm, stop);
            };
        });
        form = &gui.Form();
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        QVERIFY(!digestStopped);
        const int examined = Text(gui, "lblFilesExamined").toInt();
        // More than one file, because others were already in hand when Stop came, and fewer than
        // all, because the rest was not handed out. The exact number is left open.
        QVERIFY2(examined > 1 && examined < kFiles, qPrintable(QString::number(examined)));
        // Every file handed out was finished: the rows filled are the first ones, whole.
        QCOMPARE(digests.load(), examined);
        for (int row = 1; row <= examined; ++row)
            QVERIFY(!Cell(gui, row, 1).isEmpty() && !Cell(gui, row, 3).isEmpty());
        // The grid still has a row for a file that was not handed out, but the row is empty.
        QVERIFY(Cell(gui, examined + 1, 1).isEmpty());
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(), QString(" DONE! "));
        QVERIFY(gui.Dialogs.Messages.empty());
        // The next run hashes normally, and shows nothing of this one while it counts.
        QString countShownWhileCounting;
        // Set before the run starts and fired at its first turn of the event loop, while it is
        // still counting. The label must show dots by then and not the count of the run before.
        QTimer::singleShot(0, [&] { countShownWhileCounting = Text(gui, "lblNoFilesInDir"); });
        StartRun(gui, tree.Path());
        QCOMPARE(countShownWhileCounting, QString("..."));
        QCOMPARE(Text(gui, "lblFilesExamined"), QString::number(kFiles));
    }

    // Stop while the files are counted: the run ends before the grid has a row, says so, and
    // offers nothing to save or delete.
    void StopWhileCountingEndsTheRunWithoutRows() {
        TempFolder tree;
        tree.Write("a", "a");
        tree.Write("b", "b");
        // Counts the calls of the service, so the test can prove that no file was digested at all.
        std::atomic<int> digests = 0;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                ++digests;
                return FileDigest(file, algorithm, stop);
            };
        });
        // With duplicates flagged and the CSV on by default, a run that went on would have a
        // reason to ask both kinds of dialog; both lists must stay empty.
        gui.Find<QCheckBox>("chkFlagDuplicates")->setChecked(true);
        // Taken up at the window's first turn after the count has begun.
        QTimer::singleShot(0, [&] { QTest::mouseClick(gui.Find<QPushButton>("btnStopScan1"), Qt::LeftButton); });
        StartRun(gui, tree.Path());
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(),
                 QString(" STOPPED while counting files: nothing was hashed. "));
        QCOMPARE(Rows(gui), 0);
        QCOMPARE(digests.load(), 0);
        QVERIFY(gui.Dialogs.SaveRequests.empty());
        QVERIFY(gui.Dialogs.Questions.empty());
        QVERIFY(gui.Dialogs.Messages.empty());
    }

    // While the run waits for a long file's digest, the status lines name that file.
    void StatusNamesTheFileInHandDuringALongDigest() {
        TempFolder tree;
        tree.Write("small", "s");
        const auto large = tree.WriteSparse("large.bin", 5 * 1024 * 1024);
        // The name as walked, with the long-path prefix on Windows.
        const std::vector<std::string> expected(2, "Currently Hashing: " + LongPathText(large));
        TMainForm* form = nullptr;
        std::vector<std::string> shown;
        TGuiFixture gui([&](TMainFormServices& services) {
            // The small file goes straight to its digest. The large one keeps its digest waiting
            // until both status bars name it, or until 2000 looks have passed.
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                // The status is looked at until it names the file, for as long as anyone would wait.
                for (int look = 0; file.Path().filename() == large.filename() && shown != expected && look < 2000;
                     ++look) {
                    // Widgets may be read only on the window's thread. The list is cleared for
                    // each look, so it holds the texts of the latest one.
                    OnWindowThread(form, [&] {
                        shown.clear();
                        for (const char* bar : {"StatusBar1", "StatusBar2"})
                            shown.push_back(form->findChild<QStatusBar*>(bar)->currentMessage().toStdString());
                    });
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                return FileDigest(file, algorithm, stop);
            };
        });
        form = &gui.Form();
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        // If the name never appeared, the list holds the last texts seen, and the comparison
        // prints them.
        QCOMPARE(shown, expected);
        QCOMPARE(gui.Find<QStatusBar>("StatusBar2")->currentMessage(), QString(" DONE! "));
        // The File page's status bar is emptied at the end, while the other one reports the end of
        // the run.
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(), QString());
    }

    // Closing stops the digest under way: that file is not one that could not be digested, and
    // a window that is closing asks nothing more.
    void ClosingDuringALongDigestStopsItWithoutAFailure() {
        TempFolder tree;
        tree.WriteSparse("large.bin", 5 * 1024 * 1024);
        TMainForm* form = nullptr;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [](const platform::TFileLocation&, HashAlgorithm,
                                     const TStopFlag* stop) -> TFileDigest {
                // Ends only when the flag is set, so the run gets past this file only if closing
                // stops the digest.
                while (!stop->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                throw EStopped();
            };
        });
        form = &gui.Form();
        // Together with the CSV box, on by default, this gives a run two dialogs to ask at its
        // end; a closing window must ask neither.
        gui.Find<QCheckBox>("chkFlagDuplicates")->setChecked(true);
        // The delay gives the run time to reach the digest. The window is the timer's context, so
        // the call is made on its thread.
        QTimer::singleShot(20, form, [form] { form->close(); });
        StartRun(gui, tree.Path());
        QVERIFY(gui.Dialogs.Messages.empty());
        QVERIFY(gui.Dialogs.SaveRequests.empty());
        QVERIFY(gui.Dialogs.Errors.empty());
        QTRY_VERIFY(!gui.Form().isVisible());
    }

    // Root lists every folder; the test runs again as an unprivileged user (see tests/CMakeLists.txt).
    void FolderThatCannotBeReadIsToldAtTheEnd() {
        TempFolder tree;
        tree.Write("a.txt", "a");
        std::filesystem::create_directory(tree.Path() / "sub");
        tree.Write("sub/b.txt", "b");
        DenyListing(tree.Path() / "sub");
        std::error_code denied;
        // The error code keeps the attempt from throwing. No error means that the folder can be
        // listed in spite of the refusal, and then there is nothing to test.
        if (std::filesystem::directory_iterator(tree.Path() / "sub", denied); !denied)
            QSKIP("this user reads folders whatever their permissions (root does, and wine keeps no ACLs)");
        TGuiFixture gui;
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        QCOMPARE(gui.Dialogs.Messages,
                 std::vector<std::string>{"1 folder could not be listed; the Hash Value column of its row says why."});
        // Row 2 stands for the folder itself, after a.txt in row 1. It has the folder in the path
        // column and the reason in place of a digest.
        QCOMPARE(Cell(gui, 2, 2), QString::fromStdString(FolderText(tree.Path() / "sub")));
        // The folder as the run listed it, with the long-path prefix on Windows.
        QCOMPARE(Cell(gui, 2, 3),
                 QString::fromStdString("Unable to list folder \"" + LongPathText(tree.Path() / "sub") +
                                        platform::kPathSeparator + "\": Permission denied"));
    }

    // The algorithm of each file is the one in force when it is handed to a digest. The change
    // comes while the run is held back, with as many files in hand as the window lets be.
    void FilesAfterAChangeOfPageUseThatPagesAlgorithm() {
        TempFolder tree;
        constexpr int kFiles = 2000;
        for (int i = 0; i < kFiles; ++i)
            tree.Write(std::to_string(i), "x");
        TMainForm* form = nullptr;
        std::atomic<int> digests = 0;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.FolderRunJobs = 1;
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                // The first digest moves the window to the File page, where MD5 is chosen, so
                // files handed out later must use MD5.
                if (++digests == 1)
                    OnWindowThread(form, [&] { form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1); });
                return FileDigest(file, algorithm, stop);
            };
        });
        form = &gui.Form();
        // MD5 for the File page only; the run starts with SHA-1, and the lengths of the two
        // digests tell them apart.
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2")->SetItemIndex(0);
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        // SHA-1 (40 digits) up to the change, MD5 (32) after it, in walk order.
        int sha1Rows = 0;
        // Counts the leading rows with SHA-1 digests; the bound keeps the search within the grid.
        while (sha1Rows < kFiles && Cell(gui, sha1Rows + 1, 3).size() == 40)
            ++sha1Rows;
        // Both kinds must occur. The place of the change depends on how many files were in hand,
        // so it is not fixed.
        QVERIFY2(sha1Rows > 0 && sha1Rows < kFiles, qPrintable(QString::number(sha1Rows)));
        // Every file holds \"x\", so each later row must show the same MD5 digest. A SHA-1 digest
        // after the change would mean that the algorithms were mixed.
        for (int row = sha1Rows + 1; row <= kFiles; ++row)
            QCOMPARE(Cell(gui, row, 3), QString("9DD4E461268C8034F5C8564E155C67A6"));
    }

    void SecondClickDuringARunIsRefused() {
        TempFolder tree;
        tree.Write("1", "1");
        TMainForm* form = nullptr;
        bool disabled = false;
        TGuiFixture gui(DigestWith([&](const std::filesystem::path& file, HashAlgorithm algorithm) {
            // The digest waits here while the window tries to start a second run and a single
            // file's digest, so the first run is certainly still going.
            OnWindowThread(form, [&] {
                disabled = !form->findChild<QPushButton*>("btnRecursiveDirectoryHashing")->isEnabled() &&
                           !form->findChild<QPushButton*>("btnHashFile")->isEnabled();
                // Disabled buttons ignore clicks, so the handlers are called directly to show that
                // they refuse by themselves.
                form->btnRecursiveDirectoryHashingClick();
                form->btnHashFileClick();
            });
            return FileDigestText(file, algorithm);
        }));
        form = &gui.Form();
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        QVERIFY(disabled);
        // The one request is that of the first run: the second call ended before it reached its
        // dialog.
        QCOMPARE(gui.Dialogs.FolderRequests.size(), std::size_t(1));
        QVERIFY(gui.Dialogs.OpenRequests.empty());
        QVERIFY(gui.Find<QPushButton>("btnRecursiveDirectoryHashing")->isEnabled());
    }

    // Closing ends the digests under way: the file whose digest saw it, and every file after it,
    // get no row, and the window closes once the run has ended.
    void ClosingDuringARunStopsItAndCloses() {
        TempFolder tree;
        for (const char* name : {"1", "2", "3"})
            tree.Write(name, name);
        TMainForm* form = nullptr;
        std::atomic<int> digests = 0;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                // The window is asked to close from within the first digest, which then goes on to
                // the real one with the stop flag it was given.
                if (++digests == 1)
                    OnWindowThread(form, [&] { form->close(); });
                return FileDigest(file, algorithm, stop);
            };
        });
        form = &gui.Form();
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        // The third file comes after the close, so its row must still be empty.
        QVERIFY(Cell(gui, 3, 1).isEmpty());
        QVERIFY(gui.Dialogs.Messages.empty());
        QTRY_VERIFY(!gui.Form().isVisible());
    }

    void ClipboardButtonCopiesTheWholeGrid() {
        TempFolder tree;
        tree.Write("a", "a");
        tree.Write("b", "b");
        TGuiFixture gui;
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        QTest::mouseClick(gui.Find<QPushButton>("btnClipboardResults"), Qt::LeftButton);
        const QStringList lines = QApplication::clipboard()->text().split("\r\n");
        // Titles and two files make three lines, each ended by CR LF, so splitting leaves an empty
        // fourth text.
        QCOMPARE(lines.size(), 4); // three rows and the empty text after the last CR LF
        QCOMPARE(lines[0], QString("\tFile Name\tPath\tHash Value\tFile Size (on Disk)\tDuplicate?"));
        // Five tabs separate six columns; the first has no title, which is why the title line
        // starts with a tab.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lines[i].count('\t'), 5);
        QCOMPARE(
            gui.Dialogs.Messages,
            std::vector<std::string>{"Grid content now in clipboard...Paste (Ctrl+V) into spreadsheet or text editor"});
    }

    void ClickingATitleSortsByThatColumn() {
        TempFolder tree;
        for (const char* name : {"b", "c", "a"})
            tree.Write(name, name);
        TGuiFixture gui;
        gui.Find<QCheckBox>("SaveToCSVCheckBox1")->setChecked(false);
        StartRun(gui, tree.Path());
        auto* header = gui.Find<TStringGridView>("RecursiveDisplayGrid1")->horizontalHeader();
        // The middle of the name column's title, measured in the header's viewport, which is also
        // where the click is sent. Clicking near an edge could resize the column instead of
        // sorting.
        const int x = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
        const QStringList first = {Cell(gui, 1, 1), Cell(gui, 2, 1), Cell(gui, 3, 1)};
        // Either direction is accepted for the first click, as long as the names are in order.
        QVERIFY(first == QStringList({"a", "b", "c"}) || first == QStringList({"c", "b", "a"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
        const QStringList second = {Cell(gui, 1, 1), Cell(gui, 2, 1), Cell(gui, 3, 1)};
        // The second click on the same title must reverse whatever order the first one gave.
        QCOMPARE(second, QStringList({first[2], first[1], first[0]}));
    }
};

// These tests form a program of their own, apart from those of the File page, and need the
// generated moc code below for the same reason.
QTEST_MAIN(FilesPageTest)
#include "files_page_test.moc"
