#pragma once

#include <QGroupBox>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;

namespace pondmark {

// A captioned group of radio buttons, one item per line, whose state is the index of the
// selected item (-1 when none is).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& objectName, const QString& caption, const QStringList& items, int itemIndex,
                QWidget* parent);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QStringList Items() const;

signals:
    void SelectionChanged();

private:
    QButtonGroup* buttons_;
};

// The algorithm choice of a page: "Hash Algorithm", the four algorithms, "SHA-1" selected; added
// at the top of its place in `layout`, where the pages show it.
TRadioGroup* AddAlgorithmChoice(QBoxLayout* layout, const QString& objectName, QWidget* parent);

} // namespace pondmark
