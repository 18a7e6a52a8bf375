// The File page: a chosen or dropped file's digest, timed, checked and recomputed.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "hash/file_digest.h"
#include "hash/read_counter.h"
#include "support/temp_folder.h"
#include "widgets/radio_group.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

QString Text(QLabel* label) {
    return label->text();
}

constexpr char kFilePageBytesSha512[] = "3807F79C00D5BF5E292E718AAC43ECB584D1B4A16AC056FFA432D1E4509BF092"
                                        "E01AAEA6999CAA1A0AA5E7DF14DE017F69F8F336936706E96AE7C5D89C2FB96F";

// Large enough that its digest runs beside the event loop rather than in it.
constexpr std::uintmax_t kLargeFileBytes = 64 * 1024 * 1024;

} // namespace

// Qt Test runs the private slots one after another; a slot named like another with _data added
// fills a table, and its partner then runs once per row. A test here queues the answers its
// dialogs will give, clicks or drops, and reads the widgets as soon as that call returns, because
// the call comes back after the digest has ended. So answers must be queued first, and whatever
// has to happen during a digest comes from a timer or from a replaced DigestFile. The folder is
// declared before the window, so it outlives it.
class FilePageTest : public QObject {
    Q_OBJECT
private slots:
    // The algorithm column is the item index given to the page's radio group: 0 for MD5, 1 for
    // SHA-1, 2 for SHA256 and 3 for SHA512. The names and types of the columns must agree with the
    // QFETCH lines of the test.
    void ChosenFileShowsItsUpperCaseDigestAndTheTimes_data() {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<QString>("expected");
        // The digests of the bytes "file page bytes", as md5sum, sha1sum, sha256sum and sha512sum give them.
        QTest::newRow("MD5") << 0 << QString("4F62CDCD2B553DE98C60AC440D044E6D");
        QTest::newRow("SHA-1") << 1 << QString("32FC746B9B923249A6FA96E2885578D48BB0C7E8");
        QTest::newRow("SHA256") << 2 << QString("6C56F57A1FDF7E458AFF1104F67268B96E8CAF5F8EA143F3FABC7F310E192FE7");
        QTest::newRow("SHA512") << 3 << QString(kFilePageBytesSha512);
    }

    // Goes the whole way of a click with the program's own digest: the queued answer stands for
    // the open dialog, and the name, digest, status and times are then read back from the window.
    void ChosenFileShowsItsUpperCaseDigestAndTheTimes() {
        QFETCH(int, algorithm);
        QFETCH(QString, expected);
        TempFolder folder;
        const auto file = folder.Write("data.bin", "file page bytes");
        TGuiFixture gui;
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
        // Set before the click, while no file has been hashed, so this only selects the algorithm
        // and computes nothing.
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2")->SetItemIndex(algorithm);
        gui.Dialogs.OpenAnswers.push_back(PathText(file));
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);

        const QString digest = gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText();
        QCOMPARE(digest, expected);
        QCOMPARE(gui.Find<QLineEdit>("edtFileNameToBeHashed")->text(), ShownPath(file));
        QCOMPARE(Text(gui.Find<QLabel>("Label1")), QString("Complete."));
        // The odd blanks, the leading one included, are part of the text and are compared exactly.
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(), QString(" H A S H I N G  C OM P L E T E !"));
        // The fixture's clock and its separators: '-' for dates, '.' for times.
        QCOMPARE(Text(gui.Find<QLabel>("lblTimeTaken1")), QString("Started at  : 20-12-26 09.05.07"));
        // The fixture's clock gives the same time at the start and at the end, so the difference
        // is zero however long the digest really took.
        QCOMPARE(Text(gui.Find<QLabel>("lblTimeTaken2")), QString("Time taken : 00.00.00"));
        // No expected hash was entered, so there is no verdict to announce, and a successful
        // digest has nothing else to say.
        QVERIFY(gui.Dialogs.Messages.empty());
        QVERIFY(gui.Dialogs.Errors.empty());
    }

    // A digest that has read half of a 64 MiB file and then waits: past half a second the page shows
    // how far it has come; its Stop button, or Esc, stops it, and no digest is shown.
    void ALongDigestShowsItsProgressAndStops_data() {
        // Both rows share one test body; the flag only picks how the Stop button is worked, so
        // both ways must leave the window in the same state.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Esc") << true;
    }

    // The click does not return until the digest ends, so the test cannot press Stop after it. A
    // timer on the window's event loop watches for the progress display, notes its figures and
    // stops the digest from there.
    void ALongDigestShowsItsProgressAndStops() {
        QFETCH(bool, escape);
        TempFolder folder;
        // The file supplies the total of 64 MiB that the progress is measured against; its content
        // is not read, as the digest is replaced below.
        const auto file = folder.WriteSparse("data.bin", kLargeFileBytes);
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [](const platform::TFileLocation&, HashAlgorithm,
                                     const TStopFlag* stop) -> TFileDigest {
                // Half of the file is reported as read without reading it. The counter belongs to
                // the calling thread, so this has to be done inside the digest, on the thread that
                // runs it.
                ReadCounterOfThisThread()->Add(kLargeFileBytes / 2);
                // Bounded, so that a Stop that never comes fails the test instead of holding it.
                for (int wait = 0; wait < 2000 && !stop->load(); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // 2000 waits of 5 ms make about ten seconds. Past that the exception is an
                // ordinary error, which the window puts in the Errors list, and the check that
                // this list is empty fails.
                if (!stop->load())
                    throw std::runtime_error("the digest was never stopped");
                // EStopped is how a digest says that it ended on request. The window answers it
                // with the \"Stopped.\" texts and not with an error.
                throw EStopped();
            };
        });
        auto* progress = gui.Form().findChild<QWidget*>("FileDigestProgress");
        QString figures;
        // Stays at -1 if the watcher never sees the progress display, so the comparison with 500
        // also proves that the timer did its work.
        int value = -1;
        auto* watch = new QTimer(&gui.Form());
        watch->setInterval(20);
        // Fires every 20 ms inside the event loop that runs during the click, and does nothing
        // until the display has appeared.
        QObject::connect(watch, &QTimer::timeout, [&] {
            if (!progress->isVisible())
                return;
            // Stopped before anything is read or pressed, so the figures are taken once and Stop
            // is worked once.
            watch->stop();
            figures = progress->findChild<QLabel*>("Figures")->text();
            value = progress->findChild<QProgressBar*>("Bar")->value();
            if (escape)
                QTest::keyClick(progress->findChild<QPushButton*>("Stop"), Qt::Key_Escape);
            else
                QTest::mouseClick(progress->findChild<QPushButton*>("Stop"), Qt::LeftButton);
        });
        // Must be running before the click, since no line after the click is reached until the
        // digest has ended.
        watch->start();
        gui.Dialogs.OpenAnswers.push_back(PathText(file));
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        // 32 of 64 MiB is one half, shown as 500, so the bar counts in thousandths.
        QCOMPARE(value, 500);
        // The speed between the two checked ends depends on the run, so only the amounts before it
        // and the unit after it are compared.
        QVERIFY2(figures.startsWith("32 MiB of 64 MiB, ") && figures.endsWith("/s"), qPrintable(figures));
        QVERIFY(!progress->isVisible());
        // Empty, and not the page's initial placeholder text: starting a digest had already
        // cleared the field.
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString());
        QCOMPARE(Text(gui.Find<QLabel>("Label1")), QString("Stopped."));
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(),
                 QString("Hashing stopped: no digest was computed."));
        QVERIFY(gui.Dialogs.Errors.empty());
        // Nothing was hashed: a change of algorithm has nothing to recompute.
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2")->SetItemIndex(0);
        // If the stopped file counted as hashed, choosing MD5 would have started a recomputation,
        // and this field or the status would show it.
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString());
    }

    // The texts are overwritten when the digest ends, so the digest itself has to look at them. It
    // asks the window's thread for both and keeps them for the comparisons below.
    void StatusTextsAreShownBeforeTheDigestRuns() {
        TempFolder folder;
        const auto file = folder.WriteSparse("data.bin", kLargeFileBytes);
        QString statusDuringDigest, labelDuringDigest;
        // The window does not exist yet when the service is set up. The digest holds this variable
        // by reference and reads it when it runs, by which time it has been assigned.
        TMainForm* form = nullptr;
        TGuiFixture gui([&](TMainFormServices& services) {
            services.DigestFile = [&](const platform::TFileLocation&, HashAlgorithm, const TStopFlag*) {
                // The blocking connection makes the digest wait until the window's thread has
                // copied the texts. It would deadlock if both were the same thread, which is why
                // the file has to be large enough for a digest beside the event loop.
                QMetaObject::invokeMethod(
                    form,
                    [&] {
                        statusDuringDigest = form->findChild<QStatusBar*>("StatusBar1")->currentMessage();
                        labelDuringDigest = form->findChild<QLabel*>("Label1")->text();
                    },
                    Qt::BlockingQueuedConnection);
                // Given in lower case on purpose: the page must show \"ABC\", so the upper case is
                // made after the service returns.
                return TFileDigest{"abc", 3, {}};
            };
        });
        form = &gui.Form();
        gui.Dialogs.OpenAnswers.push_back(PathText(file));
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        QCOMPARE(statusDuringDigest, QString(" H A S H I N G  F I L E...P L E A S E  W A I T"));
        QCOMPARE(labelDuringDigest, QString("Hashing file... "));
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString("ABC"));
    }

    // Each row pairs an expected value with its verdict. Two of them are digests of empty input
    // under the chosen algorithm; the other two are well-formed digests that must not match.
    void ZeroByteFileMatchesOnlyTheDigestOfEmptyInput_data() {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("verdict");
        const QString match = "Expected hash matches the computed file hash, OK";
        const QString mismatch = "Expected hash DOES NOT match the computed file hash!";
        QTest::newRow("SHA-1 of empty input") << 1 << "da39a3ee5e6b4b0d3255bfef95601890afd80709" << match;
        // Upper case, a blank in front and a line break behind must not prevent the match.
        QTest::newRow("MD5 of empty input") << 0 << " D41D8CD98F00B204E9800998ECF8427E\n" << match;
        // The right digest of empty input, but by another algorithm: it is the chosen algorithm
        // that decides, not whether any algorithm would fit.
        QTest::newRow("MD5's with SHA-1 chosen") << 1 << "D41D8CD98F00B204E9800998ECF8427E" << mismatch;
        QTest::newRow("another digest") << 1 << "A9993E364706816ABA3E25717850C26C9CD0D89D" << mismatch;
    }

    // An empty file gets a notice in place of its digest, yet the expected value is still compared
    // with the digest of empty input. The text in the field therefore cannot be what the
    // comparison uses.
    void ZeroByteFileMatchesOnlyTheDigestOfEmptyInput() {
        QFETCH(int, algorithm);
        QFETCH(QString, expected);
        QFETCH(QString, verdict);
        TempFolder folder;
        TGuiFixture gui;
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2")->SetItemIndex(algorithm);
        // Entered before the click, as the verdict is given as part of the hashing.
        gui.Find<QLineEdit>("lbleExpectedHash")->setText(expected);
        gui.Dialogs.OpenAnswers.push_back(PathText(folder.Write("empty", "")));
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString("NOT COMPUTED, ZERO BYTE FILE"));
        // Comparing the whole list also proves that there was exactly one message.
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{verdict.toStdString()});
    }

    // No algorithm is chosen here: the value is the SHA-1 digest of \"abc\", so the test also
    // relies on SHA-1 being the page's initial choice.
    void ExpectedValueInLowerCaseWithBlanksMatches() {
        TempFolder folder;
        TGuiFixture gui;
        gui.Find<QLineEdit>("lbleExpectedHash")->setText("  a9993e364706816aba3e25717850c26c9cd0d89d ");
        gui.Dialogs.OpenAnswers.push_back(PathText(folder.Write("abc", "abc")));
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{"Expected hash matches the computed file hash, OK"});
    }

    // Cancelling the dialog is expected to give the same reason as a file that does not exist.
    void NoFileToHashIsAnnouncedAndTheLastNameKept_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("cancelled") << true << QString() << QString("No such file or directory");
        QTest::newRow("missing") << false << QString("missing.bin") << QString("No such file or directory");
        // The name \".\" appended to the folder's path leads to the folder itself, which exists
        // but cannot be hashed as a file.
        QTest::newRow("folder") << false << QString(".") << QString("Is a directory");
    }

    // Clicks twice: the first click hashes a good file and fills the page, the second gets no
    // usable file. What is left afterwards shows which fields the second click clears and which it
    // keeps.
    void NoFileToHashIsAnnouncedAndTheLastNameKept() {
        QFETCH(bool, cancel);
        QFETCH(QString, name);
        QFETCH(QString, why);
        TempFolder folder;
        const auto first = folder.Write("first.bin", "abc");
        TGuiFixture gui;
        gui.Dialogs.OpenAnswers.push_back(PathText(first));
        // An answer without a value stands for a cancelled dialog. Answers are used in the order
        // they were queued, so this one is for the second click.
        if (cancel)
            gui.Dialogs.OpenAnswers.push_back(std::nullopt);
        else
            gui.Dialogs.OpenAnswers.push_back(PathText(folder.Path() / name.toStdString()));
        auto* button = gui.Find<QPushButton>("btnHashFile");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        // The first click succeeded silently, so the one message belongs to the second.
        QCOMPARE(gui.Dialogs.Messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(gui.Dialogs.Messages[0]),
                 "An error occured opening the file. Error code: " + why);
        // The name of the first file stays, while its digest, start time and label, checked next,
        // are gone. An old digest is thus not left standing as if it were the result of the second
        // click.
        QCOMPARE(gui.Find<QLineEdit>("edtFileNameToBeHashed")->text(), ShownPath(first));
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString());
        QCOMPARE(Text(gui.Find<QLabel>("lblTimeTaken1")), QString());
        QCOMPARE(Text(gui.Find<QLabel>("Label1")), QString());
    }

    // The reason reaches the user through the error dialog, and the status texts are left as they
    // were when the hashing began. Only the button is set back, so that another file can be tried.
    void FailedDigestShowsTheErrorAndLeavesTheHashingTexts() {
        TempFolder folder;
        const auto file = folder.Write("data.bin", "x");
        TGuiFixture gui([](TMainFormServices& services) {
            // The return type must be spelled out: a body that only throws would be deduced as
            // void, which does not fit the service.
            services.DigestFile = [](const platform::TFileLocation&, HashAlgorithm, const TStopFlag*) -> TFileDigest {
                throw std::runtime_error("Read error on \"data.bin\"");
            };
        });
        gui.Dialogs.OpenAnswers.push_back(PathText(file));
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        QCOMPARE(gui.Dialogs.Errors, std::vector<std::string>{"Read error on \"data.bin\""});
        QCOMPARE(Text(gui.Find<QLabel>("Label1")), QString("Hashing file... "));
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(),
                 QString(" H A S H I N G  F I L E...P L E A S E  W A I T"));
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString());
        QVERIFY(gui.Find<QPushButton>("btnHashFile")->isEnabled());
    }

    // Changes the algorithm once before and once after a file was hashed. The first change must
    // leave the placeholder and the status alone; the second must replace the digest without a new
    // dialog and without touching the times.
    void ChangingTheAlgorithmRecomputesOnlyOnceAFileWasHashed() {
        TempFolder folder;
        const auto file = folder.Write("data.bin", "file page bytes");
        TGuiFixture gui;
        auto* choice = gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2");
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
        choice->SetItemIndex(0);
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(),
                 QString("Computed hash will appear here..."));
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(), QString());

        gui.Dialogs.OpenAnswers.push_back(PathText(file));
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        // If the recomputation took a new start time, the label would end in 59 and no longer in
        // 07.
        gui.Clock.Second = 59;
        // A marker that a recomputation would overwrite if it wrote the time taken.
        gui.Find<QLabel>("lblTimeTaken2")->setText("kept");
        choice->SetItemIndex(3);
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString(kFilePageBytesSha512));
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(), QString("RECOMPUTED NEW HASH VALUE."));
        QCOMPARE(Text(gui.Find<QLabel>("lblTimeTaken1")), QString("Started at  : 20-12-26 09.05.07"));
        QCOMPARE(Text(gui.Find<QLabel>("lblTimeTaken2")), QString("kept"));
        QCOMPARE(Text(gui.Find<QLabel>("Label1")), QString("Complete."));
    }

    // Windows' ANSI code page holds "café" but neither "ωmega" nor "данные": a name reaches the
    // file from its UTF-16 form, however it was given.
    void NameOfAnyAlphabetIsHashedChosenOrDropped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dropped");
        // Two rows for each of three names, six in all, so a name that fails in just one of the
        // two ways is told apart by its row.
        for (const char* name : {"café.txt", "ωmega.txt", "данные.txt"}) {
            QTest::addRow("%s chosen", name) << QString::fromUtf8(name) << false;
            QTest::addRow("%s dropped", name) << QString::fromUtf8(name) << true;
        }
    }

    void NameOfAnyAlphabetIsHashedChosenOrDropped() {
        QFETCH(QString, name);
        QFETCH(bool, dropped);
        TempFolder folder;
        const auto file = folder.Write(name.toStdString(), "abc");
        TGuiFixture gui;
        if (dropped) {
            Drop(gui.Form(), {QUrl::fromLocalFile(ShownPath(file))});
        } else {
            gui.Dialogs.OpenAnswers.push_back(PathText(file));
            QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        }
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{});
        // The end of the path is compared with the name itself, apart from ShownPath. A name
        // spoiled by both the window and that helper would otherwise pass the next comparison.
        QVERIFY(gui.Find<QLineEdit>("edtFileNameToBeHashed")->text().endsWith(QDir::separator() + name));
        QCOMPARE(gui.Find<QLineEdit>("edtFileNameToBeHashed")->text(), ShownPath(file));
        // sha1sum of "abc".
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(),
                 QString("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    }

    // The two pages get different algorithms, MD5 on the first and SHA256 here, so the digest
    // shown tells which choice the drop obeyed.
    void DropHashesTheFirstFileWithTheFilePagesAlgorithm() {
        TempFolder folder;
        const auto first = folder.Write("first.bin", "first");
        const auto second = folder.Write("second.bin", "second");
        TGuiFixture gui;
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox1")->SetItemIndex(0);
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2")->SetItemIndex(2);
        // Three files are dropped and just one digest is expected, that of the first; the others
        // have different content and so would show.
        Drop(gui.Form(), {QUrl::fromLocalFile(ShownPath(first)), QUrl::fromLocalFile(ShownPath(second)),
                          QUrl::fromLocalFile(ShownPath(second))});
        QCOMPARE(gui.Find<QTabWidget>("PageControl1")->currentIndex(), 1);
        // sha256sum of "first".
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(),
                 QString("A7937B64B8CAA58F03721BB6BACF5C78CB235FEBE0E70B1B84CD99541461A08E"));
        // A drop ends with another status text than a click, and its start time below has no date.
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(), QString(" HASHING COMPLETE!"));
        QCOMPARE(Text(gui.Find<QLabel>("lblTimeTaken1")), QString("Started at  : 09.05.07"));
        QCOMPARE(Text(gui.Find<QLabel>("lblTimeTaken2")), QString("Time taken : 00.00.00"));
    }

    // The refusal comes before anything changes: the window stays on its first page and the name
    // field keeps its placeholder.
    void DroppedFolderIsRefused() {
        TempFolder folder;
        TGuiFixture gui;
        Drop(gui.Form(), {QUrl::fromLocalFile(ShownPath(folder.Path()))});
        QCOMPARE(gui.Dialogs.Messages,
                 std::vector<std::string>{"Drag and drop of folders is not supported in this tab."});
        QCOMPARE(gui.Find<QTabWidget>("PageControl1")->currentIndex(), 0);
        QCOMPARE(gui.Find<QLineEdit>("edtFileNameToBeHashed")->text(), QString("File being hashed..."));
    }

    // The digest is held until the test releases it, so the window is certainly busy while the
    // second click and the drop are tried.
    void SecondClickOrDropWhileADigestRunsIsRefused() {
        TempFolder folder;
        const auto file = folder.WriteSparse("data.bin", kLargeFileBytes);
        THeldDigest held;
        TGuiFixture gui(held.Service());
        // A second answer is ready, so a wrongly accepted click would have a file to go on with,
        // and the counts of digests and requests would show it.
        gui.Dialogs.OpenAnswers = {PathText(file), PathText(file)};
        bool disabledMeanwhile = false;
        // A timer of zero fires at the first turn of the event loop, which comes while the click
        // below waits for the digest.
        QTimer::singleShot(0, &gui.Form(), [&] {
            disabledMeanwhile = !gui.Find<QPushButton>("btnHashFile")->isEnabled() &&
                                !gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2")->isEnabled();
            // The handler is called directly because a disabled button ignores clicks; this proves
            // that the handler refuses by itself.
            gui.Form().btnHashFileClick();
            Drop(gui.Form(), {QUrl::fromLocalFile(ShownPath(file))});
            // Comes last, since the digest, and with it the click, can end from here on.
            held.Release.set_value();
        });
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        QVERIFY(disabledMeanwhile);
        QCOMPARE(held.Digests.load(), 1);
        QCOMPARE(gui.Dialogs.OpenRequests.size(), std::size_t(1));
        QVERIFY(gui.Find<QPushButton>("btnHashFile")->isEnabled());
    }

    // The Stop handler of the folder run is called during a single file's digest, which must not
    // see its stop flag set.
    void FileSStopButtonLeavesAFilePageDigestAlone() {
        TempFolder folder;
        const auto file = folder.WriteSparse("data.bin", kLargeFileBytes);
        TGuiFixture gui([](TMainFormServices& services) {
            services.DigestFile = [](const platform::TFileLocation&, HashAlgorithm, const TStopFlag* stop) {
                // Leaves the window's thread time to run the timer before the flag is looked at.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (stop->load())
                    throw EStopped();
                return TFileDigest{"abc", 3, {}};
            };
        });
        gui.Dialogs.OpenAnswers.push_back(PathText(file));
        QTimer::singleShot(0, &gui.Form(), [&] { gui.Form().btnStopScan1Click(); });
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString("ABC"));
    }

    void ClosingDuringADigestStopsItAndThenCloses() {
        TempFolder folder;
        const auto file = folder.WriteSparse("data.bin", kLargeFileBytes);
        TGuiFixture gui([](TMainFormServices& services) {
            services.DigestFile = [](const platform::TFileLocation&, HashAlgorithm,
                                     const TStopFlag* stop) -> TFileDigest {
                // Nothing else ends this digest, so the test finishes only if closing the window
                // sets the flag.
                while (!stop->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                throw EStopped();
            };
        });
        gui.Dialogs.OpenAnswers.push_back(PathText(file));
        QTimer::singleShot(0, &gui.Form(), [&] { gui.Form().close(); });
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        // The window closes after the digest has ended, which may take further turns of the event
        // loop, so the check is repeated for a while.
        QTRY_VERIFY(!gui.Form().isVisible());
        QVERIFY(gui.Dialogs.Errors.empty());
    }
};

// Makes this file a program of its own, with a QApplication around the tests. The class is
// declared in a source file, so the code moc generates for it has to be included below.
QTEST_MAIN(FilePageTest)
#include "file_page_test.moc"
