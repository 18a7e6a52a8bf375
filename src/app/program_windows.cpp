/*
 * Builds the three windows from one set of services and hands the main window plain pointers to
 * the other two, which the returned struct owns.
 */
#include "app/program_windows.h"

namespace pondmark {

TPondmarkWindows CreateWindows(TMainFormServices services) {
    TPondmarkWindows windows;
    TDialogService& dialogs = *services.Dialogs;
    // Copied before the move below, after which the members of services can no longer be relied
    // on.
    const platform::LocaleSettings locale = services.Locale;
    const std::function<platform::LocalDateTime()> now = services.Now;
    const TDiskWindowServices disks = services.Disks;
    windows.MainForm = std::make_unique<TMainForm>(std::move(services));
    windows.frmDiskHashingModule = std::make_unique<TfrmDiskHashingModule>(dialogs, locale, now, disks);
    windows.frmDisplayGrid1 = std::make_unique<TfrmDisplayGrid1>(dialogs);
    windows.MainForm->AttachDiskWindow(windows.frmDiskHashingModule.get());
    windows.MainForm->AttachCopyResultsWindow(windows.frmDisplayGrid1.get());
    return windows;
}

} // namespace pondmark
