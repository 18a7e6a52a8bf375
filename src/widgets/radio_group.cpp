/*
 * Keeps a column of radio buttons in step with one number: each button's id in the QButtonGroup is
 * its item's position, so reading, setting and reporting the selection all go through that group.
 */
#include "widgets/radio_group.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "hash/hash_algorithm.h"
#include "widgets/qt_text.h"

namespace pondmark {

TRadioGroup::TRadioGroup(const QString& objectName, const QString& caption, const QStringList& items, int itemIndex,
                         QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    SetItemIndex(itemIndex);
    // Connected after the starting item is set, so building the group announces nothing.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A move from item 0 to item 2 toggles two buttons, 0 off and 2 on; passing on just the
        // second gives one SelectionChanged.
        if (checked)
            emit SelectionChanged();
    });
}

int TRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // An index without a button, such as -1, leaves the selection as it was.
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (QAbstractButton* button : buttons_->buttons())
        items << button->text();
    return items;
}

TRadioGroup* AddAlgorithmChoice(QBoxLayout* layout, const QString& objectName, QWidget* parent) {
    QStringList items;
    for (const std::string_view caption : kHashAlgorithmCaptions)
        items << ToQString(caption);
    auto* choice = new TRadioGroup(objectName, "Hash Algorithm", items, static_cast<int>(HashAlgorithm::SHA1), parent);
    layout->addWidget(choice, 0, Qt::AlignTop);
    return choice;
}

} // namespace pondmark
