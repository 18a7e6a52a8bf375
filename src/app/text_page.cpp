// The Text page: the digest of the typed text, live, and its digests line by line.
#include "app/text_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/page_host.h"
#include "format/digest_text.h"
#include "format/line_digests.h"
#include "format/memo_text.h"
#include "reports/text_file.h"
#include "widgets/event_hook.h"
#include "widgets/handler_guard.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"
#include "widgets/widget_factory.h"

namespace pondmark {
namespace {

// Both the first content of the memo and the mark by which ClearText knows it. It must stay a
// single line, since ClearText compares only the memo's first line with it.
constexpr std::string_view kTextPrompt = "Type or paste text here - hash will update as you type";
constexpr std::string_view kAwaitingInput = "Awaiting input in text field...";

// The memo's text with its line breaks as '\n': the document separates paragraphs and lines
// with characters of its own.
std::string MemoLfText(const QPlainTextEdit* memo) {
    // The raw text is used because toPlainText would turn non-breaking spaces into ordinary ones,
    // and the digest would then be of other bytes than those entered.
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
    return ToUtf8(text);
}

} // namespace

// The tab widget starts without a parent; the window's tab control takes it over when the page is
// added.
TTextPage::TTextPage(TPageHost& host) : TMainPage(new QWidget), host_(host) {
    QWidget* page = Tab();
    page->setObjectName("TabSheet1");
    auto* pageLayout = new QHBoxLayout(page);

    TextHashingGroupBox = new QGroupBox("Text Hashing", page);
    TextHashingGroupBox->setObjectName("TextHashingGroupBox");
    auto* layout = new QVBoxLayout(TextHashingGroupBox);
    memoHashText = NewMemo("memoHashText", ToQString(kTextPrompt), TextHashingGroupBox);
    memoHashText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on, as in every other box: a typed tab would change the digest unseen and leave
    // no way out of the box from the keyboard. A tab can still be pasted.
    memoHashText->setTabChangesFocus(true);
    SetHint(memoHashText, "Type or paste and watch hash value change.\r\nFor amounts larger than several hundred Kb, "
                          "save\r\ndata to a file and use File Hashing instead. ");
    layout->addWidget(memoHashText, 3);

    StrHashValue = NewMemo("StrHashValue", "...hash value", TextHashingGroupBox);
    StrHashValue->setReadOnly(true);
    SetSilver(StrHashValue);
    SetHint(StrHashValue,
            "This is the hash of ALL THE TEXT in the textarea above\r\nFor line-by-line analysis, use the "
            "button\r\n\r\nThe hash value can be copied from here\r\nto clipboard (highlight and press "
            "Ctrl + C or right click 'Copy'");
    layout->addWidget(StrHashValue, 1);

    auto* buttons = new QHBoxLayout;
    btnClearTextArea = NewButton("btnClearTextArea", "Clear Text Area", TextHashingGroupBox);
    btnLBL = NewButton("btnLBL", "Hash Line-By-Line", TextHashingGroupBox);
    SetHint(btnLBL, "Click to generate hash values line by line. \r\nResults are saved to text file");
    buttons->addWidget(btnClearTextArea);
    buttons->addWidget(btnLBL);
    buttons->addStretch();
    layout->addLayout(buttons);

    lbleExpectedHashText = NewLabelledEdit("lbleExpectedHashText", "Expected Hash Value (paste from other utility)",
                                           "...", layout, TextHashingGroupBox);
    SetHint(lbleExpectedHashText, "Paste an existing hash value here to see if\r\nthe generated hash matches the "
                                  "computed.\r\nTo resume normal behaviour, return value \r\nto '...' (3 dots only)");
    pageLayout->addWidget(TextHashingGroupBox, 1);

    AlgorithmChoiceRadioBox1 = AddAlgorithmChoice(pageLayout, "AlgorithmChoiceRadioBox1", page);
    SetHint(AlgorithmChoiceRadioBox1, "Having typed some text in the text area, you can\r\neasily recompute different "
                                      "hashes for the text inputted\r\nby choosing a different hash algorithm");

    // Connected only after the memo has been filled, so the prompt is not digested and the result
    // box keeps its "...hash value" until the first change.
    const THandlerConnector<TTextPage> connect(*this, *page, host.Dialogs());
    connect(memoHashText, &QPlainTextEdit::textChanged, &TTextPage::HashText);
    connect(AlgorithmChoiceRadioBox1, &TRadioGroup::SelectionChanged, &TTextPage::HashText);
    connect(btnClearTextArea, &QPushButton::clicked, &TTextPage::btnClearTextAreaClick);
    connect(btnLBL, &QPushButton::clicked, &TTextPage::btnLBLClick);
    // Entering the memo removes the prompt, so that typing starts in an empty box.
    OnEvent(memoHashText, QEvent::FocusIn, host.Dialogs(), [this] { ClearText(); });
}

// A line break enters the digest as the two bytes CR LF, though the memo holds it as one
// character. The result therefore agrees with that of a file whose lines end in CR LF, not in LF
// alone.
std::string TTextPage::MemoBytes() const {
    return WithCrLfLineBreaks(MemoLfText(memoHashText));
}

// Runs at each change of the text or of the algorithm and digests the whole text anew. Writing to
// StrHashValue does not call it again, because only memoHashText's textChanged is connected.
void TTextPage::HashText() {
    const std::string text = MemoBytes();
    // Returns before the comparison, so emptying the memo brings up no message about the expected
    // hash.
    if (text.empty()) {
        StrHashValue->setPlainText(ToQString(kAwaitingInput));
        return;
    }
    const std::string digest(TrimBlanks(UpperCaseAscii(host_.CalcTheHashString(text))));
    StrHashValue->setPlainText(ToQString(digest));
    // An empty optional means there is nothing to compare, and no message appears. Otherwise the
    // box opens after the digest is already on show, once for every change of text or algorithm.
    if (const std::optional<bool> matches = ExpectedHashMatches(ToUtf8(lbleExpectedHashText->text()), digest))
        host_.Dialogs().ShowMessage(*matches ? "Expected hash matches the generated text hash, OK"
                                             : "Expected hash DOES NOT match the generated text hash!");
}

// Only the first line decides. The prompt followed by a break and "abc" clears the whole memo,
// whereas the prompt with one more letter on its line stays. Without a break, find gives npos and
// substr takes the entire text.
void TTextPage::ClearText() {
    const std::string text = MemoLfText(memoHashText);
    if (text.substr(0, text.find('\n')) == kTextPrompt)
        memoHashText->clear();
}

// Clearing fires textChanged, so HashText puts the waiting message in the result box without a
// call from here.
void TTextPage::btnClearTextAreaClick() {
    memoHashText->clear();
}

// The records are made before the dialog opens, from the text and algorithm at the click. Each
// line is digested without its break, hence MemoLfText and not MemoBytes: for "a" and "b" on two
// lines, the digests are of "a" and of "b" alone.
void TTextPage::btnLBLClick() {
    // Lines are those of the text, split at its line breaks, however the memo wraps them.
    const std::string records = LineDigestRecords(
        MemoLfText(memoHashText), [this](std::string_view line) { return host_.CalcTheHashString(line); });
    // Taken by reference, so the name chosen stays in the window's shared dialog for the next time
    // it opens.
    TFileDialog& dialog = host_.SharedDialogs().SaveDialog6;
    PrepareSaveDialog(dialog, "Save line-by-line results as...", "Comma Sep|*.csv", "csv");
    if (host_.Dialogs().ExecuteSave(dialog))
        SaveTextFile(dialog.FileName, records);
    else
        host_.Dialogs().ShowMessage("Unable to save file " + dialog.FileName);
}

} // namespace pondmark
