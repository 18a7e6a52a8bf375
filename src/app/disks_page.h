#pragma once

#include "app/main_page.h"

class QLabel;
class QPushButton;

namespace pondmark {

class TPageHost;
class TfrmDiskHashingModule;

// The Disks page, "TabSheet5": it only opens the disk hashing window.
class TDisksPage final : public TMainPage {
public:
    explicit TDisksPage(TPageHost& host);

    void AttachDiskWindow(TfrmDiskHashingModule* diskWindow);
    void FormCreated() override;

    void btnCallDiskHasherModuleClick();

private:
    TfrmDiskHashingModule* diskWindow_ = nullptr;

    QPushButton* btnCallDiskHasherModule = nullptr;
    QLabel* lblDiskHashingRunAsAdminWarning = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
};

} // namespace pondmark
