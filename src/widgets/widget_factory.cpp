/*
 * Makes Qt controls for the pages, each created as a child of `parent`, which then owns and
 * deletes it. The functions given a layout also place what they make; the other New functions
 * return a control that the caller still has to place. The Set functions change a control that
 * exists already.
 */
#include "widgets/widget_factory.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

namespace pondmark {

QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLineEdit* NewLabelledEdit(const QString& name, const QString& label, const QString& text, QBoxLayout* layout,
                           QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    auto* caption = new QLabel(label, parent);
    // An edit named "Path" gets a label named "PathLabel", so the two can be looked up apart.
    caption->setObjectName(name + "Label");
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    return edit;
}

QPlainTextEdit* NewMemo(const QString& name, const QString& text, QWidget* parent) {
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(name);
    return memo;
}

QCheckBox* NewCheckBox(const QString& name, const QString& caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QLabel* NewCaptionedValue(QGridLayout* layout, int row, const QString& caption, const QString& name, QWidget* parent) {
    // The caption has no name of its own, so a lookup by `name` finds the value.
    layout->addWidget(new QLabel(caption, parent), row, 0);
    QLabel* value = NewLabel(name, "...", parent);
    layout->addWidget(value, row, 1);
    return value;
}

QLineEdit* NewTypeMaskField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit("*.doc;*.docx;*.xls;*.xlsx;*.pdf;", parent);
    field->setObjectName(name);
    // Hidden explicitly, the field stays hidden when its page is shown, until setVisible(true) is
    // called on it.
    field->setVisible(false);
    SetHint(field, "Use an asterix, full stop and the file type \nextension, seperated by a semi-colon.\nNO space "
                   "characters");
    return field;
}

QPushButton* NewStopButton(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* button = NewButton(name, caption, parent);
    SetHint(button, "Click to abort the hash as soon as the\ncurrent file hashing action completes. ");
    return button;
}

QStatusBar* NewStatusBar(const QString& name, QBoxLayout* layout, QWidget* parent) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(name);
    bar->setSizeGripEnabled(false);
    layout->addWidget(bar);
    return bar;
}

void SetHint(QWidget* control, const QString& hint) {
    // replace works in place, hence the copy of the const hint: "a\r\nb" becomes "a\nb", and a
    // bare "\n" stays.
    control->setToolTip(QString(hint).replace("\r\n", "\n"));
}

void SetSilver(QWidget* control) {
    // Changing one role in a copy of the palette keeps the other colours. Base is what text fields
    // paint behind their text.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    control->setPalette(palette);
}

void SetBold(QWidget* control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

} // namespace pondmark
