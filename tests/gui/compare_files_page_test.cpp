// The Compare Two Files page: two chosen files, their digests and the verdict, saved.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "hash/file_digest.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "widgets/radio_group.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// sha1sum's and md5sum's digests of "one\n" and "two\n".
constexpr char kOneSha1[] = "C7059BB19433CC3CABAA6236C83D56668A843DD2";
// Upper case, as the labels show digests: these constants are compared with the label text as it
// stands.
constexpr char kTwoSha1[] = "7BBEF45B3BC70855010E02460717643125C3BECA";
// The MD5 values serve the test that changes the algorithm after a comparison; there the same
// content must appear under a new digest.
constexpr char kOneMd5[] = "5BBF5A52328E7439AE6E719DFE712200";
constexpr char kTwoMd5[] = "C193497A1A06B2C72230E6146FF47080";

QString Text(TGuiFixture& gui, const char* label) {
    return gui.Find<QLabel>(label)->text();
}

// The answer is queued first because the click opens the file dialog while it is being handled.
// The button decides whether the file becomes A or B.
void Choose(TGuiFixture& gui, const char* button, const std::filesystem::path& file) {
    gui.Dialogs.OpenAnswers.push_back(PathText(file));
    QTest::mouseClick(gui.Find<QPushButton>(button), Qt::LeftButton);
}

// Returns when the comparison is over, stopped or refused; the tests read the labels right after
// it.
void Compare(TGuiFixture& gui) {
    QTest::mouseClick(gui.Find<QPushButton>("btnCompareTwoFiles"), Qt::LeftButton);
}

} // namespace

// Every test, and every row of a data-driven one, gets a fresh window from init() and loses it in
// cleanup(). A test that needs its own DigestFile replaces the window, and must then select tab 4
// again. The window outlives the locals that such a hook captures by reference, as cleanup() runs
// after the test function has returned, so nothing may start a digest from then on.
class CompareFilesPageTest : public QObject {
    Q_OBJECT
private slots:
    // Tab 4 is this page. It is selected first because clicks and layout checks need the page to
    // be the one shown.
    void init() {
        gui = std::make_unique<TGuiFixture>();
        gui->Find<QTabWidget>("PageControl1")->setCurrentIndex(4);
    }
    void cleanup() { gui.reset(); }

    void StartsWithItsTextsAndSaveAsDisabled() {
        // "..." stands for "nothing yet". It differs from the empty text that a refused comparison
        // leaves in the digest and verdict labels.
        for (const char* label : {"lblFileAName", "lblFileBName", "lblFileAHash", "lblFileBHash", "lblHashMatchResult"})
            QCOMPARE(Text(*gui, label), QString("..."));
        QCOMPARE(Text(*gui, "Label9"), QString("Result:"));
        QVERIFY(!gui->Find<QPushButton>("btnCompareTwoFilesSaveAs")->isEnabled());
    }

    void ComparesTheDigestsOfTwoFiles_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("digestA");
        QTest::addColumn<QString>("digestB");
        QTest::addColumn<QString>("result");
        QTest::newRow("equal") << QByteArray("one\n") << QByteArray("one\n") << kOneSha1 << kOneSha1 << "MATCH!";
        QTest::newRow("different") << QByteArray("one\n") << QByteArray("two\n") << kOneSha1 << kTwoSha1
                                   << "MIS-MATCH!";
        // An empty file gets a fixed text in place of a digest. Two empty files show the same text
        // and match; against "one\n" the text differs from the digest, so the next row is a
        // mismatch.
        QTest::newRow("two empty files") << QByteArray() << QByteArray() << "NOT COMPUTED, ZERO BYTE FILE"
                                         << "NOT COMPUTED, ZERO BYTE FILE"
                                         << "MATCH!";
        QTest::newRow("empty against not")
            << QByteArray() << QByteArray("one\n") << "NOT COMPUTED, ZERO BYTE FILE" << kOneSha1 << "MIS-MATCH!";
    }

    void ComparesTheDigestsOfTwoFiles() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, digestA);
        QFETCH(QString, digestB);
        QFETCH(QString, result);
        TempFolder folder;
        const auto fileA = folder.Write("a.txt", a.toStdString());
        const auto fileB = folder.Write("b.txt", b.toStdString());
        Choose(*gui, "btnFileACompare", fileA);
        Choose(*gui, "btnFileBCompare", fileB);
        QCOMPARE(Text(*gui, "lblFileAName"), ShownPath(fileA));
        Compare(*gui);
        QCOMPARE(Text(*gui, "lblFileAHash"), digestA);
        QCOMPARE(Text(*gui, "lblFileBHash"), digestB);
        QCOMPARE(Text(*gui, "lblHashMatchResult"), result);
        // The status bar says that the comparison was completed, not how it ended: the text is the
        // same for a match and a mismatch.
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("Hash comparison complete."));
        QVERIFY(gui->Find<QPushButton>("btnCompareTwoFilesSaveAs")->isEnabled());
        QVERIFY(gui->Dialogs.Messages.empty());
    }

    // The labels emptied keep their lines: the buttons stay where the user aims at them.
    void OnlyOneFileChosenGivesNoDigestsAndNoVerdict() {
        TempFolder folder;
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
        // Pending layout work is done first, so that the geometry taken next is a settled one.
        QApplication::processEvents();
        const QRect before = gui->Find<QPushButton>("btnFileBCompare")->geometry();
        Compare(*gui);
        // Without this the emptied labels would not have been laid out yet, and a button about to
        // move would still be found in its old place.
        QApplication::processEvents();
        QCOMPARE(gui->Find<QPushButton>("btnFileBCompare")->geometry(), before);
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("BOTH FILES MUST BE SELECTED!"));
        // The labels are emptied, not set back to "...", even for file A, which was chosen and
        // could have been hashed.
        for (const char* label : {"lblFileAHash", "lblFileBHash", "lblHashMatchResult"})
            QCOMPARE(Text(*gui, label), QString());
        QVERIFY(gui->Dialogs.Messages.empty());
    }

    // The verdict is of the digests shown: after a MATCH, file B changed on the disk, then the
    // algorithm changed: both digests are recomputed and compared again.
    void ChangingTheAlgorithmRecomputesBothDigestsAndTheVerdictFollows_data() {
        QTest::addColumn<QByteArray>("later");
        QTest::addColumn<QString>("digestB");
        QTest::addColumn<QString>("result");
        // The file is written again with the same bytes, so only the algorithm changes and the
        // verdict stays MATCH!. In the next row B holds "two\n" by then, and a digest or verdict
        // kept from before would be wrong.
        QTest::newRow("still equal") << QByteArray("one\n") << kOneMd5 << "MATCH!";
        QTest::newRow("changed since") << QByteArray("two\n") << kTwoMd5 << "MIS-MATCH!";
    }

    void ChangingTheAlgorithmRecomputesBothDigestsAndTheVerdictFollows() {
        QFETCH(QByteArray, later);
        QFETCH(QString, digestB);
        QFETCH(QString, result);
        TempFolder folder;
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
        Choose(*gui, "btnFileBCompare", folder.Write("b.txt", "one\n"));
        Compare(*gui);
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString("MATCH!"));
        // Written to the same path behind the page's back: B can show the digest of the new
        // content only if the file is read again.
        folder.Write("b.txt", later.toStdString());
        // Setting the choice is enough to recompute; Compare is not pressed again. Index 0 is MD5.
        gui->Find<TRadioGroup>("AlgorithmChoiceRadioBox5")->SetItemIndex(0);
        QCOMPARE(Text(*gui, "lblFileAHash"), QString(kOneMd5));
        QCOMPARE(Text(*gui, "lblFileBHash"), digestB);
        QCOMPARE(Text(*gui, "lblHashMatchResult"), result);
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("RECOMPUTED NEW HASH VALUES."));
    }

    // A new File B after a MATCH: its digest and the verdict are of files no longer chosen, and
    // go back to "..." until the next comparison; so does the request to choose both.
    void ANewFileAfterAComparisonShowsNoVerdictOfTheOldOne() {
        TempFolder folder;
        // Nothing is chosen yet, so this only brings up the request in the status bar, which must
        // be gone once both files are chosen.
        Compare(*gui);
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("BOTH FILES MUST BE SELECTED!"));
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
        Choose(*gui, "btnFileBCompare", folder.Write("b.txt", "one\n"));
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString());
        Compare(*gui);
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString("MATCH!"));
        Choose(*gui, "btnFileBCompare", folder.Write("c.txt", "two\n"));
        QCOMPARE(Text(*gui, "lblFileBName"), ShownPath(folder.Path() / "c.txt"));
        // A's digest stays, since A is still the chosen file and its digest still holds. Only B's
        // digest and the verdict, which depend on the new file, are taken back.
        QCOMPARE(Text(*gui, "lblFileAHash"), QString(kOneSha1));
        QCOMPARE(Text(*gui, "lblFileBHash"), QString("..."));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString("..."));
        Compare(*gui);
        QCOMPARE(Text(*gui, "lblFileBHash"), QString(kTwoSha1));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString("MIS-MATCH!"));
    }

    // SHA-512's 128 digits and long names wrap within the window, which never grows past the screen.
    void LongDigestsAndNamesKeepTheWindowOnTheScreen() {
        TempFolder folder;
        // 200 letters fit the usual limit of 255 bytes for a file name. They contain no space, so
        // a label that breaks lines only between words could not wrap them.
        const auto fileA = folder.Write(std::string(200, 'a'), "one\n");
        const auto fileB = folder.Write(std::string(200, 'b'), "one\n");
        const int available = gui->Form().screen()->availableGeometry().width();
        // The window must fit before the long texts arrive, otherwise the check at the end would
        // say nothing about their effect.
        QVERIFY(gui->Form().frameGeometry().width() <= available);
        // Index 3 is SHA-512. It is set before any file is chosen, so the one comparison below
        // already uses it.
        gui->Find<TRadioGroup>("AlgorithmChoiceRadioBox5")->SetItemIndex(3);
        Choose(*gui, "btnFileACompare", fileA);
        Choose(*gui, "btnFileBCompare", fileB);
        Compare(*gui);
        // A window grows only when its layout is worked out, so the events are handled before the
        // width is measured again.
        QApplication::processEvents();
        // 512 bits at 4 bits for each hexadecimal digit give 128 characters, so the label holds
        // the whole digest, without line breaks or an ellipsis put into the text.
        QCOMPARE(Text(*gui, "lblFileAHash").size(), 128);
        QVERIFY2(gui->Form().frameGeometry().width() <= available,
                 qPrintable(QString("%1 > %2").arg(gui->Form().frameGeometry().width()).arg(available)));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString("MATCH!"));
    }

    // Stopped during the first of two long digests: the comparison shows no digest and no verdict,
    // and does not go on to the second file.
    void AStoppedComparisonShowsNoVerdict() {
        TempFolder folder;
        // Sparse files have their full length but take up hardly any disk space. The hook below
        // never reads them, so their content does not matter.
        const auto fileA = folder.WriteSparse("a.bin", 8 * 1024 * 1024);
        const auto fileB = folder.WriteSparse("b.bin", 8 * 1024 * 1024);
        // Atomic because the hook counts on the thread of the digest while the test reads the
        // count on its own.
        std::atomic<int> digests = 0;
        gui = std::make_unique<TGuiFixture>([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation&, HashAlgorithm,
                                      const TStopFlag* stop) -> TFileDigest {
                ++digests;
                // Waits for the stop flag in steps of 5 ms, at most 2000 times, so about 10
                // seconds. The loop handles no events, so the timer that presses Stop can fire
                // only if the digest runs off the window's thread.
                for (int wait = 0; wait < 2000 && !stop->load(); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // If Stop never came, an ordinary error is thrown, so the test fails with a reason
                // and does not hang.
                if (!stop->load())
                    throw std::runtime_error("the digest was never stopped");
                // EStopped is how a digest tells that it was stopped. The page must treat it as
                // the user's wish and not as a failure, which the empty list of errors confirms at
                // the end.
                throw EStopped();
            };
        });
        gui->Find<QTabWidget>("PageControl1")->setCurrentIndex(4);
        Choose(*gui, "btnFileACompare", fileA);
        Choose(*gui, "btnFileBCompare", fileB);
        auto* progress = gui->Form().findChild<QWidget*>("CompareFilesDigestProgress");
        // Compare does not return before the run is over, so Stop has to be pressed from within
        // it. The timer does this while the window's events are served, and belongs to the form,
        // which deletes it.
        auto* watch = new QTimer(&gui->Form());
        watch->setInterval(20);
        QObject::connect(watch, &QTimer::timeout, [&] {
            // The progress is not shown at once; until it is, there is nothing to press and the
            // timer simply fires again 20 ms later.
            if (!progress->isVisible())
                return;
            // Stopped before the click, so that Stop is pressed only once.
            watch->stop();
            QTest::mouseClick(progress->findChild<QPushButton*>("Stop"), Qt::LeftButton);
        });
        watch->start();
        Compare(*gui);
        // One digest only: after the stop the page did not begin with the second file.
        QCOMPARE(digests.load(), 1);
        for (const char* label : {"lblFileAHash", "lblFileBHash", "lblHashMatchResult"})
            QCOMPARE(Text(*gui, label), QString("..."));
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("Comparison stopped: no verdict."));
        QVERIFY(!gui->Find<QPushButton>("btnCompareTwoFilesSaveAs")->isEnabled());
        QVERIFY(!progress->isVisible());
        QVERIFY(gui->Dialogs.Errors.empty());
    }

    // A click on the Text page (set to MD5) from inside the first digest: the second file is
    // digested with the page's algorithm all the same, and equal files match.
    void ATabSwitchDuringTheComparisonKeepsThePagesAlgorithm() {
        TempFolder folder;
        std::vector<HashAlgorithm> used;
        TMainForm* form = nullptr;
        gui = std::make_unique<TGuiFixture>([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                const auto switchTab = [&] {
                    // The algorithm is noted before the tab and the other page's choice change, so
                    // it is the one this digest was really asked for.
                    used.push_back(algorithm);
                    form->findChild<TRadioGroup*>("AlgorithmChoiceRadioBox1")->SetItemIndex(0);
                    form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
                };
                // The digest may be called on the window's own thread or on another. On its own
                // thread the widgets can be used directly; only from another is the work handed
                // over.
                if (QThread::currentThread() == form->thread())
                    switchTab();
                else
                    OnWindowThread(form, switchTab);
                return FileDigest(file, algorithm, stop);
            };
        });
        // Set before the files are compared, since the hook uses the pointer as soon as the first
        // digest begins.
        form = &gui->Form();
        gui->Find<QTabWidget>("PageControl1")->setCurrentIndex(4);
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
        Choose(*gui, "btnFileBCompare", folder.Write("b.txt", "one\n"));
        Compare(*gui);
        // Two entries, one for each file. Had the page looked up the algorithm again for the
        // second, the switch to the Text page could have turned that entry into MD5.
        QCOMPARE(used, (std::vector<HashAlgorithm>{HashAlgorithm::SHA1, HashAlgorithm::SHA1}));
        QCOMPARE(Text(*gui, "lblFileBHash"), QString(kOneSha1));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString("MATCH!"));
    }

    void SaveAsWritesTheThreeLinesAsTheLabelsStand() {
        TempFolder folder, out;
        const auto fileA = folder.Write("a.txt", "one\n");
        const auto fileB = folder.Write("b.txt", "one\n");
        Choose(*gui, "btnFileACompare", fileA);
        Choose(*gui, "btnFileBCompare", fileB);
        Compare(*gui);
        const std::string saved = PathText(out.Path() / "result.txt");
        gui->Dialogs.SaveAnswers.push_back(saved);
        QTest::mouseClick(gui->Find<QPushButton>("btnCompareTwoFilesSaveAs"), Qt::LeftButton);
        // at() throws when no save was asked for, so a missing dialog ends the test instead of
        // reading past the end of the list.
        const TFileDialog& asked = gui->Dialogs.SaveRequests.at(0);
        QCOMPARE(QString::fromStdString(asked.Title), QString("Save comparison results as..."));
        QCOMPARE(QString::fromStdString(asked.Filter), QString("Text|txt|Comma Seperated|csv"));
        QCOMPARE(QString::fromStdString(asked.DefaultExt), QString(".txt"));
        // The file is compared byte for byte: three lines, each ended by CR LF, the last one too.
        // Names are written as PathText, while the labels show them as ShownPath.
        QCOMPARE(FileBytes(saved), "File A: " + PathText(fileA) + ", Hash: " + kOneSha1 + "\r\nFile B: " +
                                       PathText(fileB) + ", Hash: " + kOneSha1 + "\r\nResult: MATCH!\r\n");
        // Choosing a file again disables the save until the next comparison, also when cancelled.
        gui->Dialogs.OpenAnswers.push_back(std::nullopt);
        // The click alone withdraws the save, before it is known whether a file is chosen. The
        // cancelled dialog leaves file A as it was, so its name is still shown.
        QTest::mouseClick(gui->Find<QPushButton>("btnFileACompare"), Qt::LeftButton);
        QVERIFY(!gui->Find<QPushButton>("btnCompareTwoFilesSaveAs")->isEnabled());
        QCOMPARE(Text(*gui, "lblFileAName"), ShownPath(fileA));
    }

    void FolderChosenAsAFileGetsNoDigests() {
        TempFolder folder;
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
        // The folder exists, so a check for mere existence would accept it. It has to count as no
        // file, with the same request as when nothing is chosen.
        Choose(*gui, "btnFileBCompare", folder.Path());
        Compare(*gui);
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("BOTH FILES MUST BE SELECTED!"));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString());
    }

    // A file gone while the other was hashed has no digest, and an empty digest is no verdict.
    void FileGoneMeanwhileGetsAMessageAndNoVerdict() {
        TempFolder folder;
        const auto fileA = folder.Write("a.txt", "one\n");
        const auto fileB = folder.Write("b.txt", "one\n");
        gui = std::make_unique<TGuiFixture>([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                      const TStopFlag* stop) {
                // Runs before the first digest, so B is present when the comparison starts and
                // gone when its turn comes. Removing a missing file returns false and does not
                // throw, so a further call would do no harm.
                std::filesystem::remove(fileB);
                return FileDigest(file, algorithm, stop);
            };
        });
        gui->Find<QTabWidget>("PageControl1")->setCurrentIndex(4);
        Choose(*gui, "btnFileACompare", fileA);
        Choose(*gui, "btnFileBCompare", fileB);
        Compare(*gui);
        QCOMPARE(gui->Dialogs.Messages, std::vector<std::string>{"File B is invalid or cannot be accessed"});
        // A was hashed before the loss was noticed and keeps its digest. The verdict is left
        // empty, since there is nothing to compare it with.
        QCOMPARE(Text(*gui, "lblFileAHash"), QString(kOneSha1));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString());
    }

private:
    // Replaced within a test by assignment: the new window is built first and the old one
    // destroyed after it, so for a moment both exist.
    std::unique_ptr<TGuiFixture> gui;
};

// The generated main creates the QApplication before any window is built, and calls init() and
// cleanup() around each test; these two names are known to Qt Test and are not run as tests.
QTEST_MAIN(CompareFilesPageTest)
#include "compare_files_page_test.moc"
