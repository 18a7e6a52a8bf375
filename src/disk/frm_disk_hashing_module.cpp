#include "disk/frm_disk_hashing_module.h"

namespace pondmark {

TfrmDiskHashingModule::TfrmDiskHashingModule() {
    setObjectName("frmDiskHashingModule");
    setWindowTitle("Pondmark - Disk Hashing Module");
    // Hidden or closed, it never keeps the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 600);
}

} // namespace pondmark
