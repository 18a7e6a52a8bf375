// The Compare Directories page.
#include <QHBoxLayout>

#include "app/main_form.h"
#include "app/radio_group.h"

namespace pondmark {

QWidget* TMainForm::BuildCompareDirectoriesPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet6");
    auto* layout = new QHBoxLayout(page);
    layout->addStretch();
    TRadioGroup* choice = NewAlgorithmChoice("AlgorithmChoiceRadioBox6", page);
    algorithmChoices_.push_back(choice);
    layout->addWidget(choice, 0, Qt::AlignTop);
    return page;
}

} // namespace pondmark
