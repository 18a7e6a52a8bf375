#pragma once

#include <QString>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace pondmark {

// Controls as the pages declare them: each gets its control name as its objectName.
QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent);
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
// A labelled edit: the label above, the edit (which carries the name) below, both added to `layout`.
QLineEdit* NewLabelledEdit(const QString& name, const QString& label, const QString& text, QBoxLayout* layout,
                           QWidget* parent);
QPlainTextEdit* NewMemo(const QString& name, const QString& text, QWidget* parent);
QCheckBox* NewCheckBox(const QString& name, const QString& caption, bool checked, QWidget* parent);
// A caption in column 0 of `row` and, beside it, the value label named `name`, showing "...".
QLabel* NewCaptionedValue(QGridLayout* layout, int row, const QString& caption, const QString& name, QWidget* parent);
// The folder pages' type masks: hidden until "Choose file types?" is ticked, the usual types.
QLineEdit* NewTypeMaskField(const QString& name, QWidget* parent);
// A folder run's Stop button, which lets the file in hand finish.
QPushButton* NewStopButton(const QString& name, const QString& caption, QWidget* parent);
// A status line at the foot of a page or window, added to `layout`; it has no size grip.
QStatusBar* NewStatusBar(const QString& name, QBoxLayout* layout, QWidget* parent);

// A hint as the user reads it in a tool tip: the program writes line breaks as CR LF.
void SetHint(QWidget* control, const QString& hint);
// The silver background of read-only results.
void SetSilver(QWidget* control);
void SetBold(QWidget* control);

} // namespace pondmark
