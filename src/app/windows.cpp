#include "app/windows.h"

namespace pondmark {

TPondmarkWindows CreateWindows(TMainFormServices services) {
    TPondmarkWindows windows;
    windows.MainForm = std::make_unique<TMainForm>(std::move(services));
    windows.frmDiskHashingModule = std::make_unique<TfrmDiskHashingModule>();
    windows.frmDisplayGrid1 = std::make_unique<TfrmDisplayGrid1>();
    windows.MainForm->AttachDiskWindow(windows.frmDiskHashingModule.get());
    return windows;
}

} // namespace pondmark
