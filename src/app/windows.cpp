/*
 * Creates the three windows and attaches the disk and results windows to the main form by plain
 * pointer, while the returned struct owns all of them.
 */
#include "app/windows.h"

namespace pondmark {

TPondmarkWindows CreateWindows(TMainFormServices services) {
    TPondmarkWindows windows;
    // Fetched before services is moved from; Dialogs must not be null.
    TDialogService& dialogs = *services.Dialogs;
    windows.MainForm = std::make_unique<TMainForm>(std::move(services));
    windows.frmDiskHashingModule = std::make_unique<TfrmDiskHashingModule>();
    windows.frmDisplayGrid1 = std::make_unique<TfrmDisplayGrid1>(dialogs);
    windows.MainForm->AttachDiskWindow(windows.frmDiskHashingModule.get());
    windows.MainForm->AttachCopyResultsWindow(windows.frmDisplayGrid1.get());
    return windows;
}

} // namespace pondmark
