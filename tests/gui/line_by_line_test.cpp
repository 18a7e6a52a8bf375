// Line-by-line digests of the Text page, saved as a comma-separated file.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <map>

#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "hash/hash_algorithm.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "widgets/radio_group.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// The SHA-1 digests of the lines, as sha1sum gives them.
std::string Sha1(std::string_view text) {
    // The keys are the exact UTF-8 bytes of a line, so the fifth is five bytes long. The digests
    // are in upper case because the saved records are compared byte for byte.
    static const std::map<std::string, std::string> kDigests = {
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"a", "86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8"},
        {"b", "E9D71F5EE7C92D6DC9E92FFDAD17B8BD49418F98"},
        {"x,y", "A9A162101845DC0923FB933B81716015F4F16BD2"},
        {"\xc3\xa9t\xc3\xa9", "64D0CBC5F02C3904EE4F439CA476480B67B5E3E1"},
        {std::string(400, 'w'), "D9639258D117CCBB7A4AD539DA629210121EA3D4"}};
    // at() throws std::out_of_range for a line that is not in the table, so a new test line needs
    // its digest added above first.
    return kDigests.at(std::string(text));
}

} // namespace

// Drives the save from the button to the file's bytes: a test fills memoHashText, queues a reply
// in SaveAnswers, clicks btnLBL, then looks at the file or at what the scripted dialogs recorded.
// The reply must be queued before the click, since an empty queue cancels the dialog.
class LineByLineTest : public QObject {
    Q_OBJECT
private slots:
    void WritesOneRecordPerLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("records");
        QTest::newRow("one line") << QString("abc") << QByteArray(("abc," + Sha1("abc") + "\r\n").c_str());
        // The empty line keeps its record but has no digest after the comma, so three lines give
        // three records, the middle one a lone ",".
        QTest::newRow("empty line between")
            << QString("a\n\nb") << QByteArray(("a," + Sha1("a") + "\r\n,\r\nb," + Sha1("b") + "\r\n").c_str());
        // A closing line break starts no further line, so no "," record follows that of "a".
        QTest::newRow("break at the end") << QString("a\n") << QByteArray(("a," + Sha1("a") + "\r\n").c_str());
        // The text is not quoted, so this record has two commas and the digest stands after the
        // last one.
        QTest::newRow("comma kept as it is") << QString("x,y") << QByteArray(("x,y," + Sha1("x,y") + "\r\n").c_str());
        QTest::newRow("no text") << QString() << QByteArray();
        QTest::newRow("UTF-8") << QString::fromUtf8("\xc3\xa9t\xc3\xa9")
                               << QByteArray(("\xc3\xa9t\xc3\xa9," + Sha1("\xc3\xa9t\xc3\xa9") + "\r\n").c_str());
    }

    void WritesOneRecordPerLine() {
        QFETCH(QString, text);
        QFETCH(QByteArray, records);
        TempFolder folder;
        TGuiFixture gui;
        gui.Find<QPlainTextEdit>("memoHashText")->setPlainText(text);
        const std::string file = PathText(folder.Path() / "lines.csv");
        gui.Dialogs.SaveAnswers.push_back(file);
        QTest::mouseClick(gui.Find<QPushButton>("btnLBL"), Qt::LeftButton);
        QCOMPARE(QByteArray::fromStdString(FileBytes(file)), records);
        QVERIFY(gui.Dialogs.Messages.empty());
        QVERIFY(gui.Dialogs.Errors.empty());
    }

    // The line is far wider than the window, so the memo may wrap it on screen; records follow the
    // line breaks of the text, not the rows shown.
    void LineWiderThanTheMemoStaysOneRecord() {
        TempFolder folder;
        TGuiFixture gui;
        const std::string line(400, 'w');
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        memo->setPlainText(QString::fromStdString(line));
        gui.Windows.MainForm->resize(300, 400);
        // Lets the event loop run, so that the memo is laid out at its new width before the click.
        QTest::qWait(20);
        gui.Dialogs.SaveAnswers.push_back(PathText(folder.Path() / "wide.csv"));
        QTest::mouseClick(gui.Find<QPushButton>("btnLBL"), Qt::LeftButton);
        QCOMPARE(FileBytes(folder.Path() / "wide.csv"), line + "," + Sha1(line) + "\r\n");
    }

    void UsesTheTextPagesAlgorithmAndReplacesAnExistingFile() {
        TempFolder folder;
        // The old content has 43 bytes and the new record 38: 4 for "abc,", 32 for the digest and
        // 2 for the line end. Writing over it without truncating would leave "w one" behind.
        const auto file = folder.Write("old.csv", "old content that is longer than the new one");
        TGuiFixture gui;
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox1")->SetItemIndex(0);
        gui.Find<QPlainTextEdit>("memoHashText")->setPlainText("abc");
        gui.Dialogs.SaveAnswers.push_back(PathText(file));
        QTest::mouseClick(gui.Find<QPushButton>("btnLBL"), Qt::LeftButton);
        QCOMPARE(FileBytes(file), "abc,900150983CD24FB0D6963F7D28E17F72\r\n");
    }

    void SetsUpTheSaveDialogEachTime() {
        TGuiFixture gui;
        gui.Dialogs.SaveAnswers.push_back(std::nullopt);
        QTest::mouseClick(gui.Find<QPushButton>("btnLBL"), Qt::LeftButton);
        QCOMPARE(gui.Dialogs.SaveRequests.size(), std::size_t(1));
        const TFileDialog& asked = gui.Dialogs.SaveRequests[0];
        QCOMPARE(QString::fromStdString(asked.Title), QString("Save line-by-line results as..."));
        QCOMPARE(QString::fromStdString(asked.Filter), QString("Comma Sep|*.csv"));
        QCOMPARE(QString::fromStdString(asked.DefaultExt), QString("csv"));
        QCOMPARE(asked.InitialDir, PathText(std::filesystem::current_path()));
    }

    void CancellingNamesTheFileChosenLastTime() {
        TempFolder folder;
        TGuiFixture gui;
        const std::string file = PathText(folder.Path() / "first.csv");
        // Three clicks: cancel, choose a file, cancel again. The first message therefore ends in
        // an empty name and the last one in the file chosen between them.
        gui.Dialogs.SaveAnswers = {std::nullopt, file, std::nullopt};
        auto* button = gui.Find<QPushButton>("btnLBL");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(gui.Dialogs.Messages, std::vector<std::string>{"Unable to save file "});
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(gui.Dialogs.Messages.back(), "Unable to save file " + file);
        // The request is copied before the script answers it, so this name was left in the
        // dialog's settings by the second click.
        QCOMPARE(gui.Dialogs.SaveRequests.back().FileName, file);
    }

    void FileThatCannotBeWrittenShowsAnErrorNamingIt() {
        TempFolder folder;
        TGuiFixture gui;
        gui.Find<QPlainTextEdit>("memoHashText")->setPlainText("abc");
        // The folder in between is never created, so the file cannot be opened for writing.
        const std::string file = PathText(folder.Path() / "no such folder" / "x.csv");
        gui.Dialogs.SaveAnswers.push_back(file);
        QTest::mouseClick(gui.Find<QPushButton>("btnLBL"), Qt::LeftButton);
        QCOMPARE(gui.Dialogs.Errors.size(), std::size_t(1));
        QVERIFY(gui.Dialogs.Errors[0].find("\"" + file + "\"") != std::string::npos);
    }
};

QTEST_MAIN(LineByLineTest)
#include "line_by_line_test.moc"
