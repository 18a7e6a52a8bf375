#include "copyresults/frm_display_grid1.h"

namespace pondmark {

TfrmDisplayGrid1::TfrmDisplayGrid1() {
    setObjectName("frmDisplayGrid1");
    setWindowTitle("Pondmark - Copy Results");
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(998, 600);
}

} // namespace pondmark
