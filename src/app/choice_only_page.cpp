// The pages whose controls are still to come: each holds its algorithm choice.
#include <QHBoxLayout>

#include "app/main_form.h"
#include "widgets/radio_group.h"

namespace pondmark {

QWidget* TMainForm::BuildChoiceOnlyPage(const QString& pageName, const QString& choiceName) {
    auto* page = new QWidget;
    page->setObjectName(pageName);
    auto* layout = new QHBoxLayout(page);
    layout->addStretch();
    TRadioGroup* choice = NewAlgorithmChoice(choiceName, page);
    algorithmChoices_.push_back(choice);
    layout->addWidget(choice, 0, Qt::AlignTop);
    return page;
}

} // namespace pondmark
