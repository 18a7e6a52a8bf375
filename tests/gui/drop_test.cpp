// Drag and drop onto the main window's controls: a file is hashed on the File page wherever it
// lands, text dropped on a text box goes into it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <future>

#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "support/temp_folder.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// Sends made-up drag events to the main window's controls and checks who takes them. A file,
// dragged as a URL plus the same URL as text, must be hashed on the File page and leave the
// control under the cursor unchanged; plain text must go into the text box and start no file
// digest. DragAndDrop plays enter, move and drop in that order and reports each answer, while the
// helpers before it in a test pick the widget that really receives drops and bring its page to the
// front. The last test holds a digest open to show that a drop is refused meanwhile.
constexpr char kAbcSha1[] = "A9993E364706816ABA3E25717850C26C9CD0D89D";
constexpr char kMemoPrompt[] = "Type or paste text here - hash will update as you type";
// Large enough that its digest runs beside the event loop rather than in it.
constexpr std::uintmax_t kLargeFileBytes = 64 * 1024 * 1024;

// False until an event is accepted, so a control that ignores the drag reads as a refusal.
struct TDragAnswers {
    bool Enter = false;
    bool Move = false;
    bool Drop = false;
};

// A drag that ends over `target`, as the system hands it over: enter, move and drop, each sent to
// the widget under the cursor, from which Qt passes it up to the first one that takes it.
TDragAnswers DragAndDrop(QWidget* target, const QMimeData& data) {
    const QPoint at(4, 4);
    TDragAnswers answers;
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    answers.Enter = enter.isAccepted();
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A move starts from the answer to the enter, so a widget that took the enter and does nothing
    // special on moves still counts as taking them.
    move.setAccepted(enter.isAccepted());
    QApplication::sendEvent(target, &move);
    answers.Move = move.isAccepted();
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent whatever the enter answered, so a refusal is checked through to the drop itself.
    QApplication::sendEvent(target, &drop);
    answers.Drop = drop.isAccepted();
    return answers;
}

// A file as a file manager drags it: its URL, and the same URL as text.
void SetFileDrag(QMimeData& data, const std::filesystem::path& file) {
    const QUrl url = QUrl::fromLocalFile(ShownPath(file));
    data.setUrls({url});
    // The text form matters: a text box takes dropped text by itself, so without special handling
    // of files it would insert the URL.
    data.setText(url.toString());
}

// The control named `name`; for a memo, the part of it that drops are delivered to.
QWidget* DropTarget(TGuiFixture& gui, const QString& name) {
    auto* control = gui.Find<QWidget>(name);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        return area->viewport();
    // A scroll area gets its drops on the viewport, not on the outer widget; a line edit is its
    // own target.
    return control;
}

QString TextOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    // The control must be a line edit or a plain text memo; for another kind the cast gives null.
    return qobject_cast<QPlainTextEdit*>(control)->toPlainText();
}

// Goes by which page contains the control, so it needs no page numbers. A control outside the
// pages leaves the current page as it is.
void ShowPageOf(TGuiFixture& gui, QWidget* control) {
    auto* pages = gui.Find<QTabWidget>("PageControl1");
    for (int page = 0; page < pages->count(); ++page)
        if (pages->widget(page)->isAncestorOf(control))
            pages->setCurrentIndex(page);
}

} // namespace

class DropTest : public QObject {
    Q_OBJECT
private slots:
    void FileDroppedOnAControlIsHashedOnTheFilePage_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("text memo") << QString("memoHashText");
        QTest::newRow("text expected value") << QString("lbleExpectedHashText");
        QTest::newRow("text digest") << QString("StrHashValue");
        QTest::newRow("file expected value") << QString("lbleExpectedHash");
        QTest::newRow("type masks") << QString("FileMaskField2");
        QTest::newRow("chosen folder") << QString("DirSelectedField");
    }

    void FileDroppedOnAControlIsHashedOnTheFilePage() {
        QFETCH(QString, control);
        TempFolder folder;
        const auto file = folder.Write("abc.txt", "abc");
        TGuiFixture gui;
        auto* target = gui.Find<QWidget>(control);
        ShowPageOf(gui, target);
        // Taken before the drag, since the controls start with different texts and each must keep
        // its own.
        const QString textBefore = TextOf(target);
        QMimeData data;
        SetFileDrag(data, file);

        const TDragAnswers answers = DragAndDrop(DropTarget(gui, control), data);
        QVERIFY(answers.Enter);
        QVERIFY(answers.Move);
        QVERIFY(answers.Drop);
        QCOMPARE(TextOf(target), textBefore);
        QCOMPARE(gui.Find<QPlainTextEdit>("memoHashText")->toPlainText(), QString(kMemoPrompt));
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString("...hash value"));
        // Index 1 is the File page, whichever page the drop landed on.
        QCOMPARE(gui.Find<QTabWidget>("PageControl1")->currentIndex(), 1);
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(), QString(kAbcSha1));
        QCOMPARE(gui.Find<QLineEdit>("edtFileNameToBeHashed")->text(), ShownPath(file));
    }

    void TextDroppedOnATextBoxGoesIntoIt_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("text memo") << QString("memoHashText");
        QTest::newRow("text expected value") << QString("lbleExpectedHashText");
        QTest::newRow("file expected value") << QString("lbleExpectedHash");
    }

    void TextDroppedOnATextBoxGoesIntoIt() {
        QFETCH(QString, control);
        TGuiFixture gui;
        auto* target = gui.Find<QWidget>(control);
        ShowPageOf(gui, target);
        const int page = gui.Find<QTabWidget>("PageControl1")->currentIndex();
        QMimeData data;
        // No URL is set, which is what makes this a text drop and not a file drop.
        data.setText("dropped words");

        QVERIFY(DragAndDrop(DropTarget(gui, control), data).Drop);
        // Checks for containment because the words are inserted among whatever the box already
        // holds, such as the memo's prompt.
        QVERIFY2(TextOf(target).contains("dropped words"), qPrintable(TextOf(target)));
        QCOMPARE(gui.Find<QTabWidget>("PageControl1")->currentIndex(), page);
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(),
                 QString("Computed hash will appear here..."));
    }

    void FileDroppedOnTheMemoWhileADigestRunsIsRefused() {
        TempFolder folder;
        const auto file = folder.WriteSparse("data.bin", kLargeFileBytes);
        // Declared before the window so that it outlives the digest service the window was given.
        THeldDigest held;
        TGuiFixture gui(held.Service());
        gui.Dialogs.OpenAnswers = {PathText(file)};
        QMimeData data;
        SetFileDrag(data, file);
        // Starts as accepted, so the checks below fail if the timer never fires.
        TDragAnswers answers{true, true, true};
        // Queued before the click, which returns when the digest is done; it fires while the
        // window waits on the held digest.
        QTimer::singleShot(0, &gui.Form(), [&] {
            answers = DragAndDrop(DropTarget(gui, "memoHashText"), data);
            // Lets the digest finish, and must come after the drop: released earlier, it could be
            // over before the drop arrives, and never released, the click would not return.
            held.Release.set_value();
        });
        QTest::mouseClick(gui.Find<QPushButton>("btnHashFile"), Qt::LeftButton);
        QVERIFY(!answers.Enter);
        QVERIFY(!answers.Move);
        QVERIFY(!answers.Drop);
        // One digest, the button's own: the refused drop did not start or queue another.
        QCOMPARE(held.Digests.load(), 1);
        QCOMPARE(gui.Find<QPlainTextEdit>("memoHashText")->toPlainText(), QString(kMemoPrompt));
    }
};

QTEST_MAIN(DropTest)
#include "drop_test.moc"
