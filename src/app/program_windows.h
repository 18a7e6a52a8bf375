#pragma once

#include <memory>

#include "app/main_form.h"
#include "copyresults/frm_display_grid1.h"
#include "disk/frm_disk_hashing_module.h"

namespace pondmark {

// The program's three windows, created in this order; all live until the program ends.
struct TPondmarkWindows {
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TfrmDiskHashingModule> frmDiskHashingModule;
    std::unique_ptr<TfrmDisplayGrid1> frmDisplayGrid1;
};

TPondmarkWindows CreateWindows(TMainFormServices services);

} // namespace pondmark
