// The Copy page: a folder tree copied and verified.
#include <QHBoxLayout>

#include "app/main_form.h"
#include "app/radio_group.h"

namespace pondmark {

QWidget* TMainForm::BuildCopyPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet4");
    auto* layout = new QHBoxLayout(page);
    layout->addStretch();
    TRadioGroup* choice = NewAlgorithmChoice("AlgorithmChoiceRadioBox4", page);
    algorithmChoices_.push_back(choice);
    layout->addWidget(choice, 0, Qt::AlignTop);
    return page;
}

} // namespace pondmark
