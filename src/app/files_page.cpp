// The FileS page: every file below a folder.
#include <QHBoxLayout>

#include "app/main_form.h"
#include "app/radio_group.h"

namespace pondmark {

QWidget* TMainForm::BuildFileSPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet3");
    auto* layout = new QHBoxLayout(page);
    layout->addStretch();
    TRadioGroup* choice = NewAlgorithmChoice("AlgorithmChoiceRadioBox3", page);
    algorithmChoices_.push_back(choice);
    layout->addWidget(choice, 0, Qt::AlignTop);
    return page;
}

} // namespace pondmark
