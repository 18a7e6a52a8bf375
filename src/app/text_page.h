#pragma once

#include <string>

#include "widgets/handler_guard.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pondmark {

class TMainForm;
class TRadioGroup;

// The Text page, "TabSheet1": its controls, as the window's handlers reach them.
struct TTextPage {
    QWidget* Build();
    // The page's events go to the window's handlers; the memo tells the window when it gets the
    // focus.
    void Connect(const THandlerConnector<TMainForm>& connect);
    // The memo's text as the program digests it, with CR LF line breaks.
    std::string MemoBytes() const;

    QGroupBox* TextHashingGroupBox = nullptr;
    QPlainTextEdit* memoHashText = nullptr;
    QPlainTextEdit* StrHashValue = nullptr;
    QPushButton* btnClearTextArea = nullptr;
    QLineEdit* lbleExpectedHashText = nullptr;
    QPushButton* btnLBL = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox1 = nullptr;
};

} // namespace pondmark
