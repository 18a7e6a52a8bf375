// The FileS page: the digest of every file below a folder, into a grid, with duplicates marked
// and the results saved.
#include "app/files_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>

#include "app/long_handler_scope.h"
#include "app/page_host.h"
#include "format/byte_size.h"
#include "format/date_time_text.h"
#include "platform/path_text.h"
#include "reports/report_files.h"
#include "runs/files/directory_hashing_run.h"
#include "runs/files/duplicates.h"
#include "runs/files/files_grid.h"
#include "widgets/clipboard.h"
#include "widgets/event_loop.h"
#include "widgets/handler_guard.h"
#include "widgets/live_digest.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"
#include "widgets/refresh_throttle.h"
#include "widgets/string_grid_view.h"
#include "widgets/widget_factory.h"

namespace pondmark {

// The FileS run's view: the page's labels, status lines and grid. What it shows is painted at
// most every kRefreshMilliseconds (painting the page for every small file would cost more than
// hashing it), and at the end. While the run waits for a file's digest, the status lines name
// that file and the window stays live.
class TFileSPage::TRunView final : public TDirectoryHashingView {
public:
    explicit TRunView(TFileSPage& page) : page_(page) {}

    void CountingStarted() override;
    // Counting a large tree takes long enough to be seen: the count so far, painted at most every
    // kRefreshMilliseconds, and the window live for Stop.
    void Counting(int files) override;
    void Counted(const TDirectoryHashingProgress& progress) override;
    // Asked of the host at each call and not stored, so the view has no copy that could go stale.
    HashAlgorithm Algorithm() override { return page_.host_.TabAlgorithm(); }
    void Waiting(const std::string& fullName) override;
    void FileHashed(int row, const TDirectoryHashingProgress& progress) override;
    // The row shows the file's kind: it moves the figures as any other row.
    void FileSkipped(int row, platform::TFileKind, const TDirectoryHashingProgress& progress) override {
        FileHashed(row, progress);
    }
    // Stopping is cooperative: the handlers just set the flag, and the run ends when it next asks
    // here. A plain bool is enough as long as the run calls the view on the window's thread, which
    // the other methods need anyway because they touch widgets.
    bool StopRequested() override { return page_.StopScan1Requested; }

    void Refresh();
    std::chrono::milliseconds Elapsed() const;

private:
    void RefreshWhenDue();
    // A status line paints itself at once when its text changes.
    void ShowStatus();

    TFileSPage& page_;
    // One throttle serves counting, waiting and finished rows, so a repaint made for one of them
    // also puts off the next repaint for the others.
    TRefreshThrottle refresh_;
    // Set at construction too, so Elapsed has a sensible start even if CountingStarted is never
    // called.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // The latest figures, kept even when they are not painted, so that a later Refresh can show
    // them.
    TDirectoryHashingProgress progress_;
    // Zero means that no file has its row yet, and Refresh then leaves the figures alone.
    int currentRow_ = 0;
    // The status lines' text: the file the run waits for, if any.
    QString status_;
};

// Restarts the clock, so the time taken covers the counting as well as the hashing. Label5 stands
// in for the hidden grid until the button's handler hides it again.
void TFileSPage::TRunView::CountingStarted() {
    start_ = std::chrono::steady_clock::now();
    page_.lblTimeTaken3->setText("Started: " + ToQString(FormatRunDateTime(page_.host_.Now(), page_.host_.Locale())));
    page_.StatusBar2->showMessage(" C O U N T I N G  F I L E S...P L E A S E  W A I T   A   M O M E N T ...");
    page_.Label5->show();
    LetEventLoopRun();
}

void TFileSPage::TRunView::Counting(int files) {
    // Counts that arrive before the throttle is due are dropped, not queued. That loses nothing,
    // because each count replaces the one before and Counted sets the total at the end.
    if (refresh_.Due()) {
        page_.lblNoFilesInDir->setText(QString::number(files));
        refresh_.Restart();
        LetEventLoopRun();
    }
}

// The total is set without asking the throttle, so the exact number replaces whatever Counting
// painted last.
void TFileSPage::TRunView::Counted(const TDirectoryHashingProgress& progress) {
    page_.lblNoFilesInDir->setText(QString::number(progress.TotalFilesFound));
    page_.RecursiveDisplayGrid1->GridChanged();
    status_.clear();
    LetEventLoopRun();
}

void TFileSPage::TRunView::Waiting(const std::string& fullName) {
    const QString status = "Currently Hashing: " + ToQString(fullName);
    // A repeated call for the same file does not touch the status lines again, but the event loop
    // still gets its turn below, so a click on Stop is handled during a long wait.
    if (status != status_) {
        status_ = status;
        ShowStatus();
    }
    // Also brings up figures that FileHashed stored while the throttle was not yet due.
    RefreshWhenDue();
    LetEventLoopRun();
}

// Stores every row's figures but paints only when due. If rows 7, 8 and 9 arrive within one
// interval, the next Refresh goes straight to row 9, and the totals are right because each call
// replaces the whole progress.
void TFileSPage::TRunView::FileHashed(int row, const TDirectoryHashingProgress& progress) {
    progress_ = progress;
    currentRow_ = row;
    status_.clear();
    // Rows come faster than anyone reads them: the window gets its turn with the figures.
    if (refresh_.Due()) {
        Refresh();
        LetEventLoopRun();
    }
}

// Paints what the last calls stored, whether due or not. The button's handler calls it once after
// the run, for the rows the throttle held back. Without any row the labels keep their "..."
// instead of showing zeros.
void TFileSPage::TRunView::Refresh() {
    if (currentRow_ > 0) {
        page_.lblFilesExamined->setText(QString::number(progress_.FileCounter));
        page_.lblPercentageComplete->setText(ToQString(progress_.PercentageText()));
        page_.lblTotalBytesExamined->setText(
            ToQString(FormatByteSize(progress_.TotalBytesHashed, page_.host_.Locale().DecimalSeparator)));
        page_.RecursiveDisplayGrid1->SetCurrentRow(currentRow_);
    }
    ShowStatus();
    // Restarted after the painting, so the interval is counted from the end of the work and slow
    // painting does not use it up.
    refresh_.Restart();
}

std::chrono::milliseconds TFileSPage::TRunView::Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

void TFileSPage::TRunView::RefreshWhenDue() {
    if (refresh_.Due())
        Refresh();
}

// The File page's line shows the same text as this page's own. An empty status_ blanks both.
void TFileSPage::TRunView::ShowStatus() {
    for (QStatusBar* bar : {page_.fileStatusLine_, page_.StatusBar2})
        bar->showMessage(status_);
}

// The status line belongs to the File page: it is used without a null check, so it must be valid
// and outlive this page's runs. FilesGrid gets its layout before the body runs, because the grid
// view is built on it.
TFileSPage::TFileSPage(TPageHost& host, QStatusBar* fileStatusLine)
    : TMainPage(new QWidget), host_(host), fileStatusLine_(fileStatusLine), FilesGrid(NewFilesGrid()) {
    QWidget* page = Tab();
    page->setObjectName("TabSheet3");
    SetHint(page, "Compute hashes for multiple files in a directory\r\nrecursively, or just those in the root of the "
                  "directory");
    auto* pageLayout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;

    auto* options = new QVBoxLayout;
    auto* chooseRow = new QHBoxLayout;
    btnRecursiveDirectoryHashing = NewButton("btnRecursiveDirectoryHashing", "Select &Directory", page);
    SetHint(btnRecursiveDirectoryHashing, "All files and subdirectories below the chosen \ndirectory will be hashed, "
                                          "subject to selected\noptions. Recursive by default.");
    DirSelectedField = new QLineEdit("Dir selected :", page);
    DirSelectedField->setObjectName("DirSelectedField");
    DirSelectedField->setReadOnly(true);
    SetSilver(DirSelectedField);
    SetHint(DirSelectedField, "The chosen parent directory");
    chooseRow->addWidget(btnRecursiveDirectoryHashing);
    chooseRow->addWidget(DirSelectedField, 1);
    options->addLayout(chooseRow);

    // Ticked means no recursion, although the name may suggest the opposite; the run gets it as
    // IgnoreSubdirectories.
    chkRecursiveDirOverride = NewCheckBox("chkRecursiveDirOverride", "Ignoring sub-directories?", false, page);
    chkHiddenFiles = NewCheckBox("chkHiddenFiles", "Hidden folders too?", false, page);
    SetHint(chkHiddenFiles, "Tick to have files in hidden folders hashed. \r\nHidden files are hashed by default "
                            "anyway \r\nbut hidden folders, ergo their contents, are not found by default.");
    FileTypeMaskCheckBox2 = NewCheckBox("FileTypeMaskCheckBox2", "Choose file types?", false, page);
    FileMaskField2 = NewTypeMaskField("FileMaskField2", page);
    chkFlagDuplicates = NewCheckBox("chkFlagDuplicates", "Flag Duplicates?", false, page);
    SetHint(chkFlagDuplicates, "Have duplicate files (by hash value) identified");
    SaveToCSVCheckBox1 = NewCheckBox("SaveToCSVCheckBox1", "Save to CSV?", true, page);
    SetHint(SaveToCSVCheckBox1, "Tick to choose a filename and location for the log file");
    SaveToHTMLCheckBox1 = NewCheckBox("SaveToHTMLCheckBox1", "Save to HTML?", false, page);
    auto* checks = new QGridLayout;
    checks->addWidget(chkRecursiveDirOverride, 0, 0);
    checks->addWidget(chkHiddenFiles, 1, 0);
    checks->addWidget(FileTypeMaskCheckBox2, 2, 0);
    checks->addWidget(FileMaskField2, 2, 1);
    checks->addWidget(chkFlagDuplicates, 0, 1);
    checks->addWidget(SaveToCSVCheckBox1, 0, 2);
    checks->addWidget(SaveToHTMLCheckBox1, 1, 2);
    options->addLayout(checks);

    auto* buttons = new QHBoxLayout;
    btnClipboardResults = NewButton("btnClipboardResults", "Clipboard", page);
    // There is nothing to copy until a run has filled the grid; btnRecursiveDirectoryHashingClick
    // enables the button then.
    btnClipboardResults->setEnabled(false);
    btnStopScan1 = NewStopButton("btnStopScan1", "S&top", page);
    buttons->addWidget(btnClipboardResults);
    buttons->addWidget(btnStopScan1);
    buttons->addStretch();
    options->addLayout(buttons);
    top->addLayout(options, 1);

    auto* figures = new QGridLayout;
    lblNoFilesInDir = NewCaptionedValue(figures, 0, "# Files in Dir:", "lblNoFilesInDir", page);
    lblFilesExamined = NewCaptionedValue(figures, 1, "Files Examined:", "lblFilesExamined", page);
    lblPercentageComplete = NewCaptionedValue(figures, 2, "% Complete:", "lblPercentageComplete", page);
    lblTotalBytesExamined = NewCaptionedValue(figures, 3, "Total:", "lblTotalBytesExamined", page);
    lblTimeTaken3 = NewLabel("lblTimeTaken3", "...", page);
    lblTimeTaken4 = NewLabel("lblTimeTaken4", "...", page);
    figures->addWidget(lblTimeTaken3, 4, 0, 1, 2);
    figures->addWidget(lblTimeTaken4, 5, 0, 1, 2);
    top->addLayout(figures);

    AlgorithmChoiceRadioBox3 = AddAlgorithmChoice(top, "AlgorithmChoiceRadioBox3", page);
    pageLayout->addLayout(top);

    Label5 = NewLabel("Label5", "This area will be populated once the scan is complete...please wait!", page);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->hide();
    pageLayout->addWidget(Label5);
    // The view shows the page's own FilesGrid. Code that changes the grid's content must call
    // GridChanged afterwards, as the run's handler does after hashing and after marking
    // duplicates.
    RecursiveDisplayGrid1 = new TStringGridView("RecursiveDisplayGrid1", FilesGrid, page);
    SetHint(RecursiveDisplayGrid1,
            "Select single or multiple cells then 'Ctrl + C'  to copy content to clipboard. Click "
            "headers to sort by column header,auto-expand and re-arrange by dragging");
    RecursiveDisplayGrid1->hide();
    pageLayout->addWidget(RecursiveDisplayGrid1, 1);
    // While the grid is hidden, this stretch takes the spare height and keeps the controls at the
    // top.
    pageLayout->addStretch();

    StatusBar2 = NewStatusBar("StatusBar2", pageLayout, page);

    const THandlerConnector<TFileSPage> connect(*this, *page, host.Dialogs());
    connect(btnRecursiveDirectoryHashing, &QPushButton::clicked, &TFileSPage::btnRecursiveDirectoryHashingClick);
    connect(btnStopScan1, &QPushButton::clicked, &TFileSPage::btnStopScan1Click);
    connect(FileTypeMaskCheckBox2, &QCheckBox::toggled, &TFileSPage::FileTypeMaskCheckBox2Change);
    connect(btnClipboardResults, &QPushButton::clicked, &TFileSPage::btnClipboardResultsClick);
}

void TFileSPage::FormCreated() {
    StopScan1Requested = false;
}

// The Stop button is left out on purpose of use: it is needed just while starting another run is
// not allowed.
void TFileSPage::EnableStarters(bool enabled) {
    btnRecursiveDirectoryHashing->setEnabled(enabled);
}

// Returns at once, before the run has ended; the run notices the flag when it next asks the view.
void TFileSPage::StopRun() {
    StopScan1Requested = true;
}

void TFileSPage::btnRecursiveDirectoryHashingClick() {
    if (host_.LongHandlerRunning())
        return;
    // A stop leaves the flag set, and without this the next run would end the first time it asked.
    StopScan1Requested = false;
    for (QLabel* label : {lblTimeTaken3, lblTimeTaken4, lblNoFilesInDir, lblFilesExamined, lblPercentageComplete,
                          lblTotalBytesExamined})
        label->setText("...");
    // Stays empty until MarkDuplicates fills it. OfferDuplicateDeletion returns at once on an
    // empty list, so the early exits below cannot delete anything.
    std::vector<TDuplicate> duplicates;
    SelectDirectoryDialog1.InitialDir = platform::TextOfPath(std::filesystem::current_path());
    if (!host_.Dialogs().ExecuteSelectDirectory(SelectDirectoryDialog1)) {
        OfferDuplicateDeletion(duplicates);
        return;
    }
    // Lives to the end of the method, so it covers the message boxes and save dialogs after the
    // run as well as the hashing.
    const TLongHandlerScope busy(host_);
    DirSelectedField->setText(QStringOfPathText(SelectDirectoryDialog1.FileName));
    RecursiveDisplayGrid1->hide();

    // The options are copied from the controls before the run, so changing them while the window
    // is live does not affect it. The boxes for duplicates and for saving are different: they are
    // read after the run, and a tick made meanwhile counts.
    TDirectoryHashingOptions options;
    options.Folder = SelectDirectoryDialog1.FileName;
    options.IgnoreSubdirectories = chkRecursiveDirOverride->isChecked();
    options.HiddenFolders = chkHiddenFiles->isChecked();
    options.UseTypeMasks = FileTypeMaskCheckBox2->isChecked();
    options.TypeMasks = ToUtf8(FileMaskField2->text());
    options.Work = host_.Digests().FolderWork();
    options.DecimalSeparator = host_.Locale().DecimalSeparator;
    TRunView view(*this);
    // Returns only when the run is over. On the way it fills FilesGrid in place and calls back
    // into the view, which lets the event loop run, so other handlers of the window can run inside
    // this call.
    const TDirectoryHashingOutcome outcome = RunDirectoryHashing(options, FilesGrid, view);
    // Comes before the outcome is looked at, since the view must match FilesGrid whichever way the
    // run ended.
    RecursiveDisplayGrid1->GridChanged();
    if (!outcome.FolderValid) {
        host_.Dialogs().ShowMessage("Invalid directory selected\r\nYou must select a directory. Error code : " +
                                    outcome.FolderError.message());
        OfferDuplicateDeletion(duplicates);
        return;
    }
    view.Refresh();

    Label5->hide();
    RecursiveDisplayGrid1->show();
    // Measured before any dialog opens, so the time the user takes to answer is not counted.
    lblTimeTaken4->setText("Time taken : " + ToQString(FormatElapsedAsTime(view.Elapsed(), host_.Locale())));
    // Stopped before a file was hashed: nothing to show, mark or save.
    if (outcome.StoppedCounting) {
        StatusBar2->showMessage(" STOPPED while counting files: nothing was hashed. ");
        return;
    }
    // A stop during the hashing itself does not return above: the rows finished so far are marked,
    // shown and offered for saving. Marking writes into FilesGrid, hence the second GridChanged.
    if (chkFlagDuplicates->isChecked()) {
        duplicates = MarkDuplicates(FilesGrid);
        RecursiveDisplayGrid1->GridChanged();
    }
    // Paths yield first: a whole digest matters more than a whole folder name.
    RecursiveDisplayGrid1->FitColumns({kFilesPath});
    StatusBar2->showMessage(" DONE! ");
    btnClipboardResults->setEnabled(true);
    // The window is closing: the user asked for nothing more.
    if (host_.ClosingAfterHandler())
        return;
    // An empty text means that there is no failure to report.
    if (const std::string failures = FailuresMessage(outcome.Progress); !failures.empty())
        host_.Dialogs().ShowMessage(failures);
    // The time is formatted once and passed on, so the CSV and HTML logs of one run carry the same
    // time.
    OfferFileSSaves(FormatShortDateLongTime(host_.Now(), host_.Locale()), outcome.RunFolder);
    // Comes after the saves, so the results can be on disk before any file is removed.
    OfferDuplicateDeletion(duplicates);
}

// The two boxes are independent: cancelling the CSV dialog still leads to the HTML one. The
// dialogs are shared through the host, so PrepareSaveDialog must set title, filter and extension
// before each use.
void TFileSPage::OfferFileSSaves(const std::string& logTime, const std::string& runFolder) {
    TDialogService& dialogs = host_.Dialogs();
    TFileDialog& csvDialog = host_.SharedDialogs().SaveDialog3;
    TFileDialog& htmlDialog = host_.SharedDialogs().SaveDialog4;
    if (SaveToCSVCheckBox1->isChecked()) {
        PrepareSaveDialog(csvDialog, "Save your CSV text log file as...", "Comma Sep|*.csv|Text file|*.txt", "csv");
        if (dialogs.ExecuteSave(csvDialog))
            SaveOutputAsCSV(csvDialog.FileName, FilesGrid, logTime);
    }
    if (SaveToHTMLCheckBox1->isChecked()) {
        PrepareSaveDialog(htmlDialog, "Save your HTML log file as...", "HTML|*.html", "html");
        if (dialogs.ExecuteSave(htmlDialog))
            SaveFilesHtmlLog(htmlDialog.FileName, FilesGrid, logTime, runFolder);
    }
}

void TFileSPage::OfferDuplicateDeletion(const std::vector<TDuplicate>& duplicates) {
    if (!chkFlagDuplicates->isChecked() || duplicates.empty())
        return;
    TDialogService& dialogs = host_.Dialogs();
    // A mark names the file above it, which may go too: the details name the copy that stays.
    TQuestion question;
    question.Text = std::to_string(duplicates.size()) + " duplicate files were found. Delete them now?";
    question.Details = DuplicatesToDeleteText(duplicates);
    // The preset answer is No, so confirming the question without choosing deletes nothing.
    question.Default = TDialogAnswer::No;
    // Tested against Yes, so that both No and Cancel keep the files.
    if (dialogs.AskYesNoCancel(question) != TDialogAnswer::Yes)
        return;
    const int deleted = DeleteDuplicates(duplicates, [this](const std::string& name) {
        StatusBar2->showMessage("Deleting duplicate file " + QStringOfPathText(name));
        // Paints the name at once without running the event loop, so no click or key is handled
        // between two deletions.
        StatusBar2->repaint();
    });
    // Both closing texts use the count DeleteDuplicates returned, not the size of the list: if 5
    // were found and it reports 4, they say 4.
    StatusBar2->showMessage("Finished deleting " + QString::number(deleted) + " duplicate files");
    StatusBar2->repaint();
    dialogs.ShowMessage(std::to_string(deleted) + " duplicate files deleted.");
}

// The files in hand are finished and get their rows; the run stops before the next one.
void TFileSPage::btnStopScan1Click() {
    StopScan1Requested = true;
}

// Hiding the field keeps its text, so ticking the box again brings the typed masks back. The run
// learns from UseTypeMasks, not from the text, whether they apply.
void TFileSPage::FileTypeMaskCheckBox2Change() {
    FileMaskField2->setVisible(FileTypeMaskCheckBox2->isChecked());
}

void TFileSPage::btnClipboardResultsClick() {
    // Works on the grid itself, not on the view, so the cells selected on the screen play no part.
    CopyGridToClipboard(FilesGrid);
    host_.Dialogs().ShowMessage("Grid content now in clipboard...Paste (Ctrl+V) into spreadsheet or text editor");
}

} // namespace pondmark
