// The Verify page: a saved digest list checked against the files it names.
#include "app/verify_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "app/long_handler_scope.h"
#include "app/page_host.h"
#include "format/byte_size.h"
#include "format/date_time_text.h"
#include "platform/path_text.h"
#include "reports/report_files.h"
#include "runs/check/list_verify.h"
#include "widgets/clipboard.h"
#include "widgets/event_loop.h"
#include "widgets/handler_guard.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"
#include "widgets/refresh_throttle.h"
#include "widgets/string_grid_view.h"
#include "widgets/widget_factory.h"

namespace pondmark {

// The check's view. The check runs on threads of its own and tells its rows there; they wait
// here until the window's thread takes them, every kRefreshMilliseconds, in one batch: a row at
// a time, a large list would cost more painting than checking.
class TVerifyPage::TRunView final : public TVerifyView {
public:
    explicit TRunView(TVerifyPage& page) : page_(page) {}

    // Comes from the check's threads, so the figure is an atomic that Show can read without taking
    // the mutex.
    void Counted(int entries) override { entries_ = entries; }
    // Copies the row into the queue under the mutex, because Show may be swapping that same queue
    // out on the window's thread.
    void Row(const TVerifyRow& row) override {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(row);
    }
    void AuditStarted() override { auditing_ = true; }

    // On the window's thread: the rows told since last time into the grids, and the figures.
    void Show();

private:
    TVerifyPage& page_;
    // Guards waiting_ alone. The two atomics stand by themselves, and rows_ and bytes_ are touched
    // only in Show, on the window's thread, so they need no lock.
    std::mutex mutex_;
    std::vector<TVerifyRow> waiting_;
    std::atomic<int> entries_ = 0;
    std::atomic<bool> auditing_ = false;
    int rows_ = 0;
    std::uint64_t bytes_ = 0;
};

// Takes the whole queue by swapping it with an empty vector, passes each row to AddRow, then
// redraws the grids once. VerifyList calls it from its timer and once more after the work has
// ended, for the rows told since the last tick.
void TVerifyPage::TRunView::Show() {
    std::vector<TVerifyRow> rows;
    {
        // Held for the swap only. Filling cells under the lock would make the checking threads
        // wait in Row.
        const std::lock_guard lock(mutex_);
        rows.swap(waiting_);
    }
    for (const TVerifyRow& row : rows) {
        page_.AddRow(row);
        bytes_ += row.Bytes;
    }
    rows_ += static_cast<int>(rows.size());
    if (!rows.empty()) {
        page_.sgVerify->GridChanged();
        page_.sgVerifyProblems->GridChanged();
    }
    // Read once, so that the bar and the label below use the same total even if another thread
    // sets it meanwhile.
    const int entries = entries_;
    // The list is read once through before its first file is checked.
    if (entries == 0)
        return;
    const std::string& separator = page_.host_.Locale().DecimalSeparator;
    // A range of 0 to 0 makes QProgressBar show a busy bar without a percentage.
    if (auditing_) {
        // The walk's end cannot be told beforehand.
        page_.pbVerify->setRange(0, 0);
        page_.StatusBarVerify->showMessage("Looking for new and moved files...");
    } else {
        page_.pbVerify->setRange(0, std::max(entries, 1));
        page_.pbVerify->setValue(std::min(rows_, entries));
    }
    // The count is capped at the total: with 12 rows told for 10 entries it still says 10 of 10
    // files. The bytes are not capped and grow with every row.
    page_.lblVerifyBytes->setText(ToQString(GroupedCount(std::min(rows_, entries), separator) + " of " +
                                            GroupedCount(entries, separator) + " files, " +
                                            FormatByteSize(bytes_, separator) + " read"));
}

// Builds the controls from top to bottom and connects their handlers last. Both grids come from
// NewVerifyGrid, so AddRow can fill them by the same column constants. The audit check box has no
// handler: VerifyList reads it when a check starts, so changing it during a check has no effect on
// that check.
TVerifyPage::TVerifyPage(TPageHost& host)
    : TMainPage(new QWidget), host_(host), VerifyGrid(NewVerifyGrid()), ProblemsGrid(NewVerifyGrid()) {
    QWidget* page = Tab();
    page->setObjectName("TabSheet8");
    SetHint(page, "Check the files that a saved digest list names");
    auto* pageLayout = new QVBoxLayout(page);

    auto* choices = new QGridLayout;
    btnChooseList = NewButton("btnChooseList", "Choose &List...", page);
    SetHint(btnChooseList, "A digest list: .md5, .sha1, .sha256, .sha512, .txt, a FileS CSV log or a hashdeep "
                           "list.\r\nA list dropped on this page is checked too.");
    edtVerifyList = new QLineEdit(page);
    edtVerifyList->setObjectName("edtVerifyList");
    edtVerifyList->setReadOnly(true);
    SetSilver(edtVerifyList);
    btnChooseFolder = NewButton("btnChooseFolder", "Choose F&older...", page);
    SetHint(btnChooseFolder, "The folder the list's names are found in");
    edtVerifyFolder = new QLineEdit(page);
    edtVerifyFolder->setObjectName("edtVerifyFolder");
    edtVerifyFolder->setReadOnly(true);
    edtVerifyFolder->setPlaceholderText("The list's own folder");
    SetSilver(edtVerifyFolder);
    choices->addWidget(btnChooseList, 0, 0);
    choices->addWidget(edtVerifyList, 0, 1);
    choices->addWidget(btnChooseFolder, 1, 0);
    choices->addWidget(edtVerifyFolder, 1, 1);
    pageLayout->addLayout(choices);

    auto* options = new QHBoxLayout;
    chkAudit = NewCheckBox("chkAudit", "Look for new and moved files", false, page);
    SetHint(chkAudit, "Also find the files in the folder that the list does not name: new ones, and\r\nlisted "
                      "ones that were renamed or moved");
    chkProblemsOnly = NewCheckBox("chkProblemsOnly", "Problems only", false, page);
    SetHint(chkProblemsOnly, "Show only the files that are not OK");
    btnCheckAgain = NewButton("btnCheckAgain", "Check &Again", page);
    // There is no list to repeat yet; EnableStarters turns it on once list_ is set.
    btnCheckAgain->setEnabled(false);
    btnStopVerify = NewStopButton("btnStopVerify", "S&top", page);
    for (QWidget* control : std::initializer_list<QWidget*>{chkAudit, chkProblemsOnly, btnCheckAgain, btnStopVerify})
        options->addWidget(control);
    options->addStretch();
    pageLayout->addLayout(options);

    auto* progress = new QHBoxLayout;
    pbVerify = new QProgressBar(page);
    pbVerify->setObjectName("pbVerify");
    pbVerify->setValue(0);
    lblVerifyBytes = NewLabel("lblVerifyBytes", "...", page);
    progress->addWidget(pbVerify, 1);
    progress->addWidget(lblVerifyBytes);
    pageLayout->addLayout(progress);
    lblVerifyCounts = NewLabel("lblVerifyCounts", "...", page);
    SetBold(lblVerifyCounts);
    pageLayout->addWidget(lblVerifyCounts);

    sgVerify = new TStringGridView("sgVerify", VerifyGrid, page);
    sgVerifyProblems = new TStringGridView("sgVerifyProblems", ProblemsGrid, page);
    for (TStringGridView* grid : {sgVerify, sgVerifyProblems}) {
        SetHint(grid, "Select single or multiple cells then 'Ctrl + C'  to copy content to clipboard. Click "
                      "headers to sort by column header: by Status, the files that are not OK come first");
        pageLayout->addWidget(grid, 1);
    }
    // Both views sit in the same layout and one of them is shown at a time; chkProblemsOnlyChange
    // swaps them.
    sgVerifyProblems->hide();

    auto* outputs = new QHBoxLayout;
    btnVerifyClipboard = NewButton("btnVerifyClipboard", "Clipboard", page);
    btnSaveVerifyCSV = NewButton("btnSaveVerifyCSV", "Save as CSV...", page);
    btnSaveVerifyHTML = NewButton("btnSaveVerifyHTML", "Save as HTML...", page);
    for (QPushButton* button : {btnVerifyClipboard, btnSaveVerifyCSV, btnSaveVerifyHTML}) {
        button->setEnabled(false);
        outputs->addWidget(button);
    }
    outputs->addStretch();
    pageLayout->addLayout(outputs);
    StatusBarVerify = NewStatusBar("StatusBarVerify", pageLayout, page);

    const THandlerConnector<TVerifyPage> connect(*this, *page, host.Dialogs());
    connect(btnChooseList, &QPushButton::clicked, &TVerifyPage::btnChooseListClick);
    connect(btnChooseFolder, &QPushButton::clicked, &TVerifyPage::btnChooseFolderClick);
    connect(btnCheckAgain, &QPushButton::clicked, &TVerifyPage::btnCheckAgainClick);
    connect(btnStopVerify, &QPushButton::clicked, &TVerifyPage::btnStopVerifyClick);
    connect(chkProblemsOnly, &QCheckBox::toggled, &TVerifyPage::chkProblemsOnlyChange);
    connect(btnVerifyClipboard, &QPushButton::clicked, &TVerifyPage::btnVerifyClipboardClick);
    connect(btnSaveVerifyCSV, &QPushButton::clicked, &TVerifyPage::btnSaveVerifyCSVClick);
    connect(btnSaveVerifyHTML, &QPushButton::clicked, &TVerifyPage::btnSaveVerifyHTMLClick);
}

// Check Again also needs a list from an earlier check, so it stays off while list_ is empty,
// whatever `enabled` says.
void TVerifyPage::EnableStarters(bool enabled) {
    btnChooseList->setEnabled(enabled);
    btnChooseFolder->setEnabled(enabled);
    btnCheckAgain->setEnabled(enabled && !list_.empty());
}

// Only raises the flag and returns at once. The running check ends later on its own threads, and
// VerifyList then shows what was reached.
void TVerifyPage::StopRun() {
    stop_ = true;
}

// The zero timer puts the check off until the event loop runs. The lambda copies `list`, as the
// caller's string may be gone by then, and with Tab() as its context the call is dropped if the
// page is destroyed first. RunGuarded is needed because this path does not go through the
// connected handlers, and VerifyList can throw.
void TVerifyPage::VerifyAtStart(const std::string& list) {
    host_.ShowPage(*this);
    QTimer::singleShot(0, Tab(), [this, list] { RunGuarded(host_.Dialogs(), [&] { VerifyList(list); }); });
}

void TVerifyPage::FormDropFiles(const std::vector<std::filesystem::path>& names) {
    if (!names.empty())
        VerifyList(platform::TextOfPath(names.front()));
}

void TVerifyPage::btnChooseListClick() {
    OpenListDialog.Title = "Choose a digest list to check";
    OpenListDialog.Filter = "Digest lists|*.md5;*.sha1;*.sha256;*.sha512;*.txt;*.csv;*.hashdeep|All files|*";
    if (host_.Dialogs().ExecuteOpen(OpenListDialog))
        VerifyList(OpenListDialog.FileName);
}

// Starts no check. VerifyList takes the folder from SelectFolderDialog.FileName; the edit only
// displays it.
void TVerifyPage::btnChooseFolderClick() {
    SelectFolderDialog.Title = "The folder the list's names are found in";
    if (host_.Dialogs().ExecuteSelectDirectory(SelectFolderDialog))
        edtVerifyFolder->setText(QStringOfPathText(SelectFolderDialog.FileName));
}

void TVerifyPage::btnCheckAgainClick() {
    if (!list_.empty())
        VerifyList(list_);
}

// The files in hand are left; the rows told so far stay.
void TVerifyPage::btnStopVerifyClick() {
    stop_ = true;
}

void TVerifyPage::btnVerifyClipboardClick() {
    CopyGridToClipboard(ShownGrid());
    host_.Dialogs().ShowMessage("Grid content now in clipboard...Paste (Ctrl+V) into spreadsheet or text editor");
}

// Writes the grid that is visible, so with "Problems only" ticked the file holds just the
// problems. The time stamp is taken after the dialog closes: it is the time of saving, not of the
// check.
void TVerifyPage::btnSaveVerifyCSVClick() {
    TFileDialog& dialog = host_.SharedDialogs().SaveDialog3;
    PrepareSaveDialog(dialog, "Save your CSV text log file as...", "Comma Sep|*.csv|Text file|*.txt", "csv");
    if (host_.Dialogs().ExecuteSave(dialog))
        SaveOutputAsCSV(dialog.FileName, ShownGrid(), FormatShortDateLongTime(host_.Now(), host_.Locale()));
}

// Besides the visible grid, the log gets the list's path and the counts text. Both belong to the
// check on display, since the button is off from the start of a check until counts_ is filled
// again.
void TVerifyPage::btnSaveVerifyHTMLClick() {
    TFileDialog& dialog = host_.SharedDialogs().SaveDialog4;
    PrepareSaveDialog(dialog, "Save your HTML log file as...", "HTML|*.html", "html");
    if (host_.Dialogs().ExecuteSave(dialog))
        SaveVerifyHtmlLog(dialog.FileName, ShownGrid(), FormatShortDateLongTime(host_.Now(), host_.Locale()), list_,
                          counts_);
}

// Runs on the window's thread from start to finish: it clears the last result, hands the work to
// WaitWhileWorking while a timer calls TRunView::Show, then writes the final counts and messages.
// Window events must go on during the wait, or neither the refresh nor Stop would work.
void TVerifyPage::VerifyList(const std::string& list) {
    // Because events are handled during a check, a drop or click can arrive here again. It is
    // ignored, as a second run would clear the grids that the first one is filling.
    if (host_.LongHandlerRunning())
        return;
    const TLongHandlerScope busy(host_);
    host_.ShowPage(*this);
    // A Stop left over from the previous check would otherwise end this one at once.
    stop_ = false;
    // btnCheckAgainClick passes list_ itself, so `list` may be the same string. Self-assignment is
    // harmless, but clearing list_ beforehand would empty `list` too.
    list_ = list;
    counts_.clear();
    edtVerifyList->setText(QStringOfPathText(list));
    // One row remains, the header; AddRow appends below it.
    for (TStringGrid* grid : {&VerifyGrid, &ProblemsGrid})
        grid->SetRowCount(1);
    for (TStringGridView* grid : {sgVerify, sgVerifyProblems})
        grid->GridChanged();
    // They come back on only at the end of this method, so a check that throws leaves nothing to
    // copy or save.
    for (QPushButton* button : {btnVerifyClipboard, btnSaveVerifyCSV, btnSaveVerifyHTML})
        button->setEnabled(false);
    for (QLabel* label : {lblVerifyBytes, lblVerifyCounts})
        label->setText("...");
    pbVerify->setRange(0, 1);
    pbVerify->setValue(0);
    StatusBarVerify->showMessage("Checking " + QStringOfPathText(list) + "...");

    TVerifyOptions options;
    options.List = list;
    // Empty until a folder is chosen, which the edit's placeholder describes as the list's own
    // folder.
    options.Folder = SelectFolderDialog.FileName;
    options.Audit = chkAudit->isChecked();
    options.Locale = host_.Locale();
    // A pointer, not a copy, so that a Stop pressed during the run reaches the checking threads.
    options.Stop = &stop_;
    // Declared before the timer and therefore destroyed after it: the timer's lambda holds a
    // reference to the view.
    TRunView view(*this);
    QTimer refresh;
    refresh.setInterval(kRefreshMilliseconds);
    QObject::connect(&refresh, &QTimer::timeout, [&view] { view.Show(); });
    refresh.start();
    TVerifyCounts counts;
    try {
        // The namespace is spelled out because the plain name would find this member function
        // instead of the engine's.
        counts = WaitWhileWorking<TVerifyCounts>([&] { return pondmark::VerifyList(options, view); });
    } catch (...) {
        view.Show();
        StatusBarVerify->showMessage("Not checked");
        throw;
    }
    // Brings in the rows told since the last tick; a check shorter than one interval has all its
    // rows still waiting here.
    view.Show();
    // Digests yield first: a whole name matters more when the digests are there to compare.
    sgVerify->FitColumns({kVerifyExpected, kVerifyComputed});
    sgVerifyProblems->FitColumns({kVerifyExpected, kVerifyComputed});
    const std::string& separator = host_.Locale().DecimalSeparator;
    // Kept in a member for the HTML log as well as for the label.
    counts_ = VerifyCountsText(counts, separator);
    lblVerifyCounts->setText(ToQString(counts_));
    // At least 1, because an empty list would give the range 0 to 0 and leave the bar busy for
    // good.
    pbVerify->setRange(0, std::max(counts.Entries, 1));
    // After a stop with 4 of 10 entries unchecked, the bar rests at 6 of 10.
    pbVerify->setValue(counts.Entries - counts.Unchecked);
    // A stopped check tells two cases apart: with entries left unchecked it names how many, and
    // with none left the list itself was finished and only the search for other files was cut
    // short.
    if (!counts.Stopped)
        StatusBarVerify->showMessage(counts.Outcome == TCheckOutcome::AllWell ? " DONE! Every file is as the list says "
                                     : counts.Outcome == TCheckOutcome::NotAsListed
                                         ? " DONE! Not every file is as the list says "
                                         : " DONE, but not every file or folder could be read ");
    else if (counts.Unchecked > 0)
        StatusBarVerify->showMessage(ToQString(" STOPPED: " + GroupedCount(counts.Unchecked, separator) + " of " +
                                               GroupedCount(counts.Entries, separator) +
                                               " listed files were not checked "));
    else
        StatusBarVerify->showMessage(" STOPPED: the search for new and moved files was not finished ");
    // Reached after a stop too, so the rows gathered so far can be copied and saved.
    for (QPushButton* button : {btnVerifyClipboard, btnSaveVerifyCSV, btnSaveVerifyHTML})
        button->setEnabled(true);
}

// Adds the row to VerifyGrid, and to ProblemsGrid as well if it is a problem. Nothing is redrawn
// here: the caller calls GridChanged after its batch.
void TVerifyPage::AddRow(const TVerifyRow& row) {
    // Taken before VerifyGrid grows: with the header alone the count is 1, so the first file is
    // number 1. A problem keeps its number in both grids; if the third file is the first problem,
    // it is 3 in each.
    const std::string number = std::to_string(VerifyGrid.RowCount());
    for (TStringGrid* grid : {&VerifyGrid, &ProblemsGrid}) {
        if (grid == &ProblemsGrid && !row.Problem)
            continue;
        const int at = grid->RowCount();
        grid->SetRowCount(at + 1);
        grid->SetCell(kVerifyRowNumber, at, number);
        grid->SetCell(kVerifyName, at, row.Name);
        grid->SetCell(kVerifyStatus, at, row.Status);
        grid->SetCell(kVerifyExpected, at, row.Expected);
        grid->SetCell(kVerifyComputed, at, row.Computed);
    }
}

// Goes by the same check box as chkProblemsOnlyChange, so what is copied or saved matches what is
// visible.
const TStringGrid& TVerifyPage::ShownGrid() const {
    return chkProblemsOnly->isChecked() ? ProblemsGrid : VerifyGrid;
}

void TVerifyPage::chkProblemsOnlyChange() {
    sgVerify->setVisible(!chkProblemsOnly->isChecked());
    sgVerifyProblems->setVisible(chkProblemsOnly->isChecked());
}

} // namespace pondmark
