// The Disks page: it only opens the disk hashing window.
#include "app/disks_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "disk/frm_disk_hashing_module.h"
#include "widgets/widget_factory.h"

namespace pondmark {

// Builds the Disks page and passes a click on its button to the disk hashing window through
// ShowReset. Build has to run before Connect, which needs the button that Build creates.
QWidget* TDisksPage::Build() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet5");
    auto* layout = new QVBoxLayout(page);
    btnCallDiskHasherModule = NewButton("btnCallDiskHasherModule", "&Launch Disk Hashing Module", page);
    SetBold(btnCallDiskHasherModule);
    lblDiskHashingRunAsAdminWarning =
        NewLabel("lblDiskHashingRunAsAdminWarning", "Must be run as administrator for disk hashing", page);
    Label7 = NewLabel("Label7", "Tested on Windows XP and 7. Maybe read errors reported on Windows 8+", page);
    Label8 = NewLabel("Label8", "On Linux, start the program as root (sudo) to read physical disks", page);
    layout->addWidget(btnCallDiskHasherModule, 0, Qt::AlignLeft);
    for (QLabel* label : {lblDiskHashingRunAsAdminWarning, Label7, Label8})
        layout->addWidget(label);
    // The stretch takes the spare height, so the button and the labels stay together at the top of
    // the page.
    layout->addStretch();
    return page;
}

void TDisksPage::Connect(const THandlerConnector<TMainForm>& connect) {
    connect(btnCallDiskHasherModule, &QPushButton::clicked, &TMainForm::btnCallDiskHasherModuleClick);
}

void TMainForm::btnCallDiskHasherModuleClick() {
    // Without a disk window there is nothing to open, and the click does nothing.
    if (diskWindow_ != nullptr)
        diskWindow_->ShowReset();
}

} // namespace pondmark
