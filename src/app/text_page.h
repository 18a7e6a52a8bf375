#pragma once

#include <string>

#include "app/main_page.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pondmark {

class TPageHost;
class TRadioGroup;

// The Text page, "TabSheet1": the digest of the typed text, live, and its digests line by line.
class TTextPage final : public TMainPage {
public:
    explicit TTextPage(TPageHost& host);

    TRadioGroup* AlgorithmChoice() const override { return AlgorithmChoiceRadioBox1; }

    void HashText();
    void ClearText();
    void btnClearTextAreaClick();
    void btnLBLClick();

private:
    // The memo's text as the program digests it, with CR LF line breaks.
    std::string MemoBytes() const;

    TPageHost& host_;

    QGroupBox* TextHashingGroupBox = nullptr;
    QPlainTextEdit* memoHashText = nullptr;
    QPlainTextEdit* StrHashValue = nullptr;
    QPushButton* btnClearTextArea = nullptr;
    QLineEdit* lbleExpectedHashText = nullptr;
    QPushButton* btnLBL = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox1 = nullptr;
};

} // namespace pondmark
