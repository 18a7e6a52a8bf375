#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pondmark {

// Controls as the pages declare them: each gets its control name as its objectName.
QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent);
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
// A labelled edit: the label above, the edit (which carries the name) below, both added to `layout`.
QLineEdit* NewLabelledEdit(const QString& name, const QString& label, const QString& text, QBoxLayout* layout,
                           QWidget* parent);
QPlainTextEdit* NewMemo(const QString& name, const QString& text, QWidget* parent);

// A hint as the user reads it in a tool tip: the program writes line breaks as CR LF.
void SetHint(QWidget* control, const QString& hint);
// The silver background of read-only results.
void SetSilver(QWidget* control);
void SetBold(QWidget* control);

} // namespace pondmark
