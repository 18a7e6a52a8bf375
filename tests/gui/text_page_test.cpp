// The Text page: the live digest of the typed text and the expected-value check.
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "gui/gui_fixture.h"
#include "hash/hash_algorithm.h"
#include "widgets/radio_group.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// Drives the Text page through its real widgets: the tests find controls by object name, type,
// click or set text, and compare what the digest box then shows. The fixture records message boxes
// in gui.Dialogs, so a test can count them and read their text. Each test builds its own
// TGuiFixture, so nothing carries over from one to the next but these constants. kAbcSha1 is the
// result for the algorithm the page starts with, and kAbcDigests is indexed by the value of
// HashAlgorithm. A slot ending in _data supplies the rows for its namesake, which runs once for
// each row.
constexpr char kAbcSha1[] = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// The digests of "abc" as the standards publish them, by algorithm.
const QString kAbcDigests[] = {"900150983CD24FB0D6963F7D28E17F72", kAbcSha1,
                               "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
                               "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
                               "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"};

} // namespace

class TextPageTest : public QObject {
    Q_OBJECT
private slots:
    // The prompt is the memo's real content and not a Qt placeholder, since toPlainText() returns
    // it. The digest box still shows its own starting text, so the prompt must not be hashed.
    void StartsWithItsPromptsAndNoDigest() {
        TGuiFixture gui;
        QCOMPARE(gui.Find<QPlainTextEdit>("memoHashText")->toPlainText(),
                 QString("Type or paste text here - hash will update as you type"));
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString("...hash value"));
        QCOMPARE(gui.Find<QLineEdit>("lbleExpectedHashText")->text(), QString("..."));
    }

    void TypingShowsTheDigestOfTheWholeText() {
        TGuiFixture gui;
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        // Removes the prompt, so that the digest is of the typed letters alone whether or not the
        // memo has had focus.
        memo->clear();
        QTest::keyClicks(memo, "abc");
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString(kAbcSha1));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(),
                 QString("DA23614E02469A0D7C7BD1BDAB5C9C474B1904DC") /* sha1sum of "ab" */);
        // Two more presses empty the memo. An empty text must give the waiting line, not the
        // digest of zero bytes.
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString("Awaiting input in text field..."));
        QVERIFY(gui.Dialogs.Messages.empty());
    }

    // The digest is taken over bytes, so the page must settle how text becomes bytes: "a", Return,
    // "b" counts as the four bytes 61 0D 0A 62, although Qt gives the line break as a single
    // character.
    void LineBreaksAreHashedAsCrLfAndOtherCharactersAsUtf8() {
        TGuiFixture gui;
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        memo->clear();
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "b");
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(),
                 QString("EC6CB5B8C69F8B476A380C9B6E38E18C2733AE7B") /* of a, CR, LF, b */);
        // A non-breaking space, a line break typed as Shift+Return, and a character outside the BMP.
        memo->setPlainText(QString::fromUtf8("caf\xc3\xa9\xc2\xa0x"));
        // The text is eight bytes in UTF-8: three letters, two bytes each for the accented letter
        // and the non-breaking space, and the x. QPlainTextEdit::toPlainText() turns a
        // non-breaking space into a plain one, so hashing its result would fail here.
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(),
                 QString("48B0437E1FC536AE6360CB33AAB896EAC114E1D0") /* of caf\xc3\xa9\xc2\xa0x */);
        memo->clear();
        QTest::keyClicks(memo, "x");
        // Shift+Return puts a line separator inside the paragraph instead of starting a new one,
        // and it must be hashed as CR LF too. With the four-byte character after it the text comes
        // to 1 + 2 + 4 = 7 bytes.
        QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
        memo->insertPlainText(QString::fromUtf8("\xf0\x9f\x98\x80"));
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(),
                 QString("EAF935E14790069793AD600DA085963E3C68F54E") /* of x\r\n\xf0\x9f\x98\x80 */);
    }

    void ChangingTheAlgorithmRecomputesAtOnce() {
        TGuiFixture gui;
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        auto* choice = gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox1");
        memo->setPlainText("abc");
        // SHA1 comes last because the page starts with it: in this order every step really changes
        // the choice.
        for (const HashAlgorithm algorithm :
             {HashAlgorithm::MD5, HashAlgorithm::SHA256, HashAlgorithm::SHA512, HashAlgorithm::SHA1}) {
            // The enum's value serves as the button's index and as the index into kAbcDigests, so
            // all three orders must agree.
            choice->SetItemIndex(static_cast<int>(algorithm));
            QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), kAbcDigests[static_cast<int>(algorithm)]);
        }
        memo->clear();
        choice->SetItemIndex(0);
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString("Awaiting input in text field..."));
    }

    void ExpectedValueIsCheckedAtEveryChange_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        // Case, surrounding blanks and a line break must not count in the comparison.
        QTest::newRow("lower case with blanks and a line break")
            << QString(" a9993e364706816aba3e25717850c26c9cd0d89d \n")
            << QString("Expected hash matches the generated text hash, OK");
        // Only the last digit differs, E in place of D.
        QTest::newRow("different") << QString("A9993E364706816ABA3E25717850C26C9CD0D89E")
                                   << QString("Expected hash DOES NOT match the generated text hash!");
        // The three full stops that switch the check off are compared as they stand, before any
        // trimming, so a leading space makes them an ordinary value that fails.
        QTest::newRow("sentinel with a space is no sentinel")
            << QString(" ...") << QString("Expected hash DOES NOT match the generated text hash!");
    }

    void ExpectedValueIsCheckedAtEveryChange() {
        QFETCH(QString, expected);
        QFETCH(QString, message);
        TGuiFixture gui;
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        memo->clear();
        gui.Find<QLineEdit>("lbleExpectedHashText")->setText(expected);
        QVERIFY(gui.Dialogs.Messages.empty()); // editing the expected value alone checks nothing
        QTest::keyClicks(memo, "abc");
        // One box at each keystroke; the last one is for the whole text.
        QCOMPARE(gui.Dialogs.Messages.size(), std::size_t(3));
        // In the matching row the boxes for "a" and "ab" report a mismatch, so only the last one
        // can be compared with the message.
        QCOMPARE(QString::fromStdString(gui.Dialogs.Messages.back()), message);
    }

    void ExactlyThreeFullStopsMeansNoCheck() {
        TGuiFixture gui;
        gui.Find<QPlainTextEdit>("memoHashText")->setPlainText("abc");
        QVERIFY(gui.Dialogs.Messages.empty());
    }

    void FocusEmptiesTheMemoOnlyWhileItShowsThePrompt() {
        TGuiFixture gui;
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        // The event is sent straight to the memo, so the test does not depend on the window being
        // active.
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(memo, &focusIn);
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString("Awaiting input in text field..."));
        // The prompt is only the second line here. The memo must be emptied only when its whole
        // text is the prompt, or a user's own text would be lost.
        memo->setPlainText("kept\nType or paste text here - hash will update as you type");
        QApplication::sendEvent(memo, &focusIn);
        QCOMPARE(memo->toPlainText(), QString("kept\nType or paste text here - hash will update as you type"));
    }

    void ClearTextAreaEmptiesTheMemo() {
        TGuiFixture gui;
        gui.Find<QPlainTextEdit>("memoHashText")->setPlainText("abc");
        QTest::mouseClick(gui.Find<QPushButton>("btnClearTextArea"), Qt::LeftButton);
        QCOMPARE(gui.Find<QPlainTextEdit>("memoHashText")->toPlainText(), QString());
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString("Awaiting input in text field..."));
    }

    void TabLeavesTheMemoAndKeepsItsText_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Tab") << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void TabLeavesTheMemoAndKeepsItsText() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        TGuiFixture gui;
        // Unlike a focus event sent by hand, real keyboard focus needs an active window; without
        // it hasFocus() would stay false.
        QVERIFY(QTest::qWaitForWindowActive(&gui.Form()));
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        // Taking focus also empties the memo of its prompt, so no clear() is needed before typing.
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClicks(memo, "abc");
        QTest::keyClick(memo, Qt::Key_Tab, modifiers);
        // By default a QPlainTextEdit inserts a tab character on Tab, which would change both the
        // text and its digest.
        QCOMPARE(memo->toPlainText(), QString("abc"));
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString(kAbcSha1));
        QVERIFY(!memo->hasFocus());
        QVERIFY(gui.Form().isAncestorOf(QApplication::focusWidget()));
    }

    void CtrlTabInTheMemoSwitchesPages_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("page");
        // The numbers are page indexes. The Text page is 0, so going back from it wraps round to
        // the last of eight pages, 7.
        QTest::newRow("Ctrl+Tab: the next page") << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+Tab: the page before, from the last")
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 7;
    }

    void CtrlTabInTheMemoSwitchesPages() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, page);
        TGuiFixture gui;
        QVERIFY(QTest::qWaitForWindowActive(&gui.Form()));
        auto* memo = gui.Find<QPlainTextEdit>("memoHashText");
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClicks(memo, "abc");
        QTest::keyClick(memo, Qt::Key_Tab, modifiers);
        QCOMPARE(gui.Find<QTabWidget>("PageControl1")->currentIndex(), page);
        QCOMPARE(memo->toPlainText(), QString("abc"));
        QCOMPARE(gui.Find<QPlainTextEdit>("StrHashValue")->toPlainText(), QString(kAbcSha1));
    }

    void CalcTheHashStringFollowsThePageShown() {
        TGuiFixture gui;
        QCOMPARE(QString::fromStdString(gui.Form().CalcTheHashString("")), QString());
        QCOMPARE(QString::fromStdString(gui.Form().CalcTheHashString("abc")), QString(kAbcSha1));
        // Sets the second page's choice to MD5 while the first page keeps SHA1, so the next result
        // shows which of the two was used.
        gui.Find<TRadioGroup>("AlgorithmChoiceRadioBox2")->SetItemIndex(0);
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
        QCOMPARE(QString::fromStdString(gui.Form().CalcTheHashString("abc")), kAbcDigests[0]);
    }
};

// The class is defined in a .cpp file, so the output of moc has to be included after it for its
// meta-object to be compiled in.
QTEST_MAIN(TextPageTest)
#include "text_page_test.moc"
