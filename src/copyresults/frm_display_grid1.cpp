#include "copyresults/frm_display_grid1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "runs/copy/copy_grid.h"
#include "widgets/clipboard.h"
#include "widgets/dialog_service.h"
#include "widgets/handler_guard.h"
#include "widgets/string_grid_view.h"
#include "widgets/widget_factory.h"

namespace pondmark {
namespace {

constexpr int kClientWidth = 996;
constexpr int kClientHeight = 425;
constexpr int kGridHeight = 336;
constexpr int kPathAndDigestWidth = 200;
constexpr int kDatesWidth = 300;

} // namespace

TfrmDisplayGrid1::TfrmDisplayGrid1(TDialogService& dialogs) : dialogs_(dialogs), grid_(NewCopyGrid()) {
    setObjectName("frmDisplayGrid1");
    setWindowTitle("Pondmark - Copy Results");
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kClientWidth, kClientHeight);
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    gridView_ = new TStringGridView("CopyAndHashGrid", grid_, this);
    gridView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A path cut short keeps both ends: where it starts, and the file it names.
    gridView_->setTextElideMode(Qt::ElideMiddle);
    gridView_->setMinimumHeight(kGridHeight);
    // Hidden between runs, the grid keeps its place, and the button stays below it.
    QSizePolicy keepsPlace = gridView_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    gridView_->setSizePolicy(keepsPlace);
    gridView_->hide();
    for (int col = kCopySource; col <= kCopyDestinationHash; ++col)
        gridView_->setColumnWidth(col, kPathAndDigestWidth);
    gridView_->setColumnWidth(kCopyDates, kDatesWidth);
    layout->addWidget(gridView_, 1);
    btnClipboardResults2 = NewButton("btnClipboardResults2", "Clipboard", this);
    btnClipboardResults2->setEnabled(false);
    SetHint(btnClipboardResults2, "Click to have the display grid content copied \nto clipboard. You can then paste "
                                  "into spreadsheet");
    layout->addWidget(btnClipboardResults2, 0, Qt::AlignHCenter);
    connect(btnClipboardResults2, &QPushButton::clicked, this,
            Guarded(dialogs_, this, &TfrmDisplayGrid1::btnClipboardResults2Click));
}

void TfrmDisplayGrid1::FormClose() {
    // Row 0 stays and only its id cell is blanked. The view is told last, once the data is in its
    // final state.
    grid_.SetRowCount(1);
    grid_.SetCell(kCopyId, 0, "");
    gridView_->GridChanged();
}

void TfrmDisplayGrid1::btnClipboardResults2Click() {
    // The message comes whether or not the copy worked; its error comes after it.
    std::exception_ptr failure;
    try {
        CopyGridToClipboard(grid_);
    } catch (...) {
        failure = std::current_exception();
    }
    dialogs_.ShowMessage("Grid content now in clipboard...Paste (Ctrl+V) into spreadsheet or text editor");
    if (failure)
        std::rethrow_exception(failure);
}

void TfrmDisplayGrid1::HideGrid() {
    gridView_->hide();
}

void TfrmDisplayGrid1::GridChanged() {
    gridView_->GridChanged();
}

void TfrmDisplayGrid1::SetCurrentRow(int row) {
    gridView_->SetCurrentRow(row);
}

void TfrmDisplayGrid1::ShowResults() {
    gridView_->GridChanged();
    gridView_->show();
    BringToFront();
    // Paths yield first: whole digests matter more than whole folder names, and the paths get what
    // the digests leave, so that a copy's new name ("_DuplicatedName2") is seen whenever there is
    // room. The dates, last, run on to the right, where the run's message says to scroll for them.
    gridView_->FitColumns({kCopySource, kCopyDestination}, true);
}

void TfrmDisplayGrid1::BringToFront() {
    // show() alone does not bring forward a window that is already visible behind others, hence
    // the other two calls.
    show();
    raise();
    activateWindow();
}

void TfrmDisplayGrid1::EnableClipboard() {
    btnClipboardResults2->setEnabled(true);
}

void TfrmDisplayGrid1::closeEvent(QCloseEvent* event) {
    // Guarded because an exception must not pass through Qt's event handling. The event is
    // accepted afterwards, so that the window closes.
    RunGuarded(dialogs_, [this] { FormClose(); });
    event->accept();
}

} // namespace pondmark
