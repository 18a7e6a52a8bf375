// The Compare Two Files page: two chosen files, their digests and the verdict, saved.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "app/radio_group.h"
#include "gui/gui_fixture.h"
#include "hash/file_digest.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// sha1sum's and md5sum's digests of "one\n" and "two\n".
constexpr char kOneSha1[] = "C7059BB19433CC3CABAA6236C83D56668A843DD2";
constexpr char kTwoSha1[] = "7BBEF45B3BC70855010E02460717643125C3BECA";
constexpr char kOneMd5[] = "5BBF5A52328E7439AE6E719DFE712200";
constexpr char kTwoMd5[] = "C193497A1A06B2C72230E6146FF47080";

QString Text(TGuiFixture& gui, const char* label) { return gui.Find<QLabel>(label)->text(); }

void Choose(TGuiFixture& gui, const char* button, const std::filesystem::path& file) {
    gui.Dialogs.OpenAnswers.push_back(file.string());
    QTest::mouseClick(gui.Find<QPushButton>(button), Qt::LeftButton);
}

void Compare(TGuiFixture& gui) { QTest::mouseClick(gui.Find<QPushButton>("btnCompareTwoFiles"), Qt::LeftButton); }

} // namespace

class CompareFilesPageTest : public QObject {
    Q_OBJECT
private slots:
    void init() { gui = std::make_unique<TGuiFixture>(); gui->Find<QTabWidget>("PageControl1")->setCurrentIndex(4); }
    void cleanup() { gui.reset(); }

    void StartsWithItsTextsAndSaveAsDisabled() {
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
        QTest::newRow("two empty files") << QByteArray() << QByteArray() << "NOT COMPUTED, ZERO BYTE FILE"
                                         << "NOT COMPUTED, ZERO BYTE FILE" << "MATCH!";
        QTest::newRow("empty against not") << QByteArray() << QByteArray("one\n") << "NOT COMPUTED, ZERO BYTE FILE"
                                           << kOneSha1 << "MIS-MATCH!";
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
        QCOMPARE(Text(*gui, "lblFileAName"), QString::fromStdString(fileA.string()));
        Compare(*gui);
        QCOMPARE(Text(*gui, "lblFileAHash"), digestA);
        QCOMPARE(Text(*gui, "lblFileBHash"), digestB);
        QCOMPARE(Text(*gui, "lblHashMatchResult"), result);
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("Hash comparison complete."));
        QVERIFY(gui->Find<QPushButton>("btnCompareTwoFilesSaveAs")->isEnabled());
        QVERIFY(gui->Dialogs.Messages.empty());
    }

    void OnlyOneFileChosenGivesNoDigestsAndNoVerdict() {
        TempFolder folder;
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
        Compare(*gui);
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("BOTH FILES MUST BE SELECTED!"));
        for (const char* label : {"lblFileAHash", "lblFileBHash", "lblHashMatchResult"})
            QCOMPARE(Text(*gui, label), QString());
        QVERIFY(gui->Dialogs.Messages.empty());
    }

    void ChangingTheAlgorithmRecomputesBothDigestsAndKeepsTheVerdict() {
        TempFolder folder;
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
        Choose(*gui, "btnFileBCompare", folder.Write("b.txt", "two\n"));
        Compare(*gui);
        gui->Find<TRadioGroup>("AlgorithmChoiceRadioBox5")->SetItemIndex(0);
        QCOMPARE(Text(*gui, "lblFileAHash"), QString(kOneMd5));
        QCOMPARE(Text(*gui, "lblFileBHash"), QString(kTwoMd5));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString("MIS-MATCH!"));
        QCOMPARE(gui->Find<QStatusBar>("StatusBar4")->currentMessage(), QString("RECOMPUTED NEW HASH VALUES."));
    }

    void SaveAsWritesTheThreeLinesAsTheLabelsStand() {
        TempFolder folder, out;
        const auto fileA = folder.Write("a.txt", "one\n");
        const auto fileB = folder.Write("b.txt", "one\n");
        Choose(*gui, "btnFileACompare", fileA);
        Choose(*gui, "btnFileBCompare", fileB);
        Compare(*gui);
        const std::string saved = (out.Path() / "result.txt").string();
        gui->Dialogs.SaveAnswers.push_back(saved);
        QTest::mouseClick(gui->Find<QPushButton>("btnCompareTwoFilesSaveAs"), Qt::LeftButton);
        const TFileDialog& asked = gui->Dialogs.SaveRequests.at(0);
        QCOMPARE(QString::fromStdString(asked.Title), QString("Save comparison results as..."));
        QCOMPARE(QString::fromStdString(asked.Filter), QString("Text|txt|Comma Seperated|csv"));
        QCOMPARE(QString::fromStdString(asked.DefaultExt), QString(".txt"));
        QCOMPARE(FileBytes(saved), "File A: " + fileA.string() + ", Hash: " + kOneSha1 + "\r\nFile B: " +
                                       fileB.string() + ", Hash: " + kOneSha1 + "\r\nResult: MATCH!\r\n");
        // Choosing a file again disables the save until the next comparison, also when cancelled.
        gui->Dialogs.OpenAnswers.push_back(std::nullopt);
        QTest::mouseClick(gui->Find<QPushButton>("btnFileACompare"), Qt::LeftButton);
        QVERIFY(!gui->Find<QPushButton>("btnCompareTwoFilesSaveAs")->isEnabled());
        QCOMPARE(Text(*gui, "lblFileAName"), QString::fromStdString(fileA.string()));
    }

    void FolderChosenAsAFileGetsNoDigests() {
        TempFolder folder;
        Choose(*gui, "btnFileACompare", folder.Write("a.txt", "one\n"));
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
            services.DigestFile = [&](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
                std::filesystem::remove(fileB);
                return FileDigest(file, algorithm, stop);
            };
        });
        gui->Find<QTabWidget>("PageControl1")->setCurrentIndex(4);
        Choose(*gui, "btnFileACompare", fileA);
        Choose(*gui, "btnFileBCompare", fileB);
        Compare(*gui);
        QCOMPARE(gui->Dialogs.Messages, std::vector<std::string>{"File B is invalid or cannot be accessed"});
        QCOMPARE(Text(*gui, "lblFileAHash"), QString(kOneSha1));
        QCOMPARE(Text(*gui, "lblHashMatchResult"), QString());
    }

private:
    std::unique_ptr<TGuiFixture> gui;
};

QTEST_MAIN(CompareFilesPageTest)
#include "compare_files_page_test.moc"
