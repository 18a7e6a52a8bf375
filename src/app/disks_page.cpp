// The Disks page: it only opens the disk hashing window.
#include "app/disks_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/page_host.h"
#include "disk/frm_disk_hashing_module.h"
#include "widgets/handler_guard.h"
#include "widgets/widget_factory.h"

namespace pondmark {

// Builds a page with one launch button and three notes, and passes a click on to the disk window
// that AttachDiskWindow hands over later; until then a click does nothing.
TDisksPage::TDisksPage(TPageHost& host) : TMainPage(new QWidget) {
    QWidget* page = Tab();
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
    // The stretch takes the spare height, so the button and the notes stay packed at the top when
    // the window grows.
    layout->addStretch();

    const THandlerConnector<TDisksPage> connect(*this, *page, host.Dialogs());
    connect(btnCallDiskHasherModule, &QPushButton::clicked, &TDisksPage::btnCallDiskHasherModuleClick);
}

// Only the pointer is kept and nothing here deletes it, so the window must outlive its use by this
// page. Passing null detaches it, and the button then has no effect.
void TDisksPage::AttachDiskWindow(TfrmDiskHashingModule* diskWindow) {
    diskWindow_ = diskWindow;
}

// The note for Linux users.
void TDisksPage::FormCreated() {
    Label8->clear();
}

void TDisksPage::btnCallDiskHasherModuleClick() {
    if (diskWindow_ != nullptr)
        diskWindow_->ShowReset();
}

} // namespace pondmark
