#pragma once

#include "widgets/handler_guard.h"

class QLabel;
class QPushButton;
class QWidget;

namespace pondmark {

class TMainForm;

// The Disks page, "TabSheet5": its controls, as the window's handlers reach them. It only opens
// the disk hashing window.
struct TDisksPage {
    QWidget* Build();
    // The page's events go to the window's handlers.
    void Connect(const THandlerConnector<TMainForm>& connect);

    QPushButton* btnCallDiskHasherModule = nullptr;
    QLabel* lblDiskHashingRunAsAdminWarning = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
};

} // namespace pondmark
