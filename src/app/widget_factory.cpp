/*
 * Creates the small controls the pages are built from and adjusts their look. The makers set an
 * objectName so that a control can be found by name, and pass the parent on to Qt, which then owns
 * and deletes the control.
 */
#include "app/widget_factory.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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
    caption->setObjectName(name + "Label");
    // The buddy link makes a mnemonic in the label move the focus to the edit.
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

// The copy is needed because replace changes the string in place and hint is const.
void SetHint(QWidget* control, const QString& hint) { control->setToolTip(QString(hint).replace("\r\n", "\n")); }

void SetSilver(QWidget* control) {
    // Palettes and fonts are edited as copies and set back, which leaves other widgets as they
    // were.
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
