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
#include <QVBoxLayout>

#include <chrono>

#include "app/file_page.h"
#include "app/long_handler_scope.h"
#include "app/main_form.h"
#include "format/byte_size.h"
#include "format/csv_export.h"
#include "format/date_time_text.h"
#include "format/files_html_page.h"
#include "format/product.h"
#include "platform/path_text.h"
#include "reports/report_files.h"
#include "reports/text_file.h"
#include "runs/files/directory_hashing_run.h"
#include "runs/files/duplicates.h"
#include "runs/files/files_grid.h"
#include "widgets/clipboard.h"
#include "widgets/event_loop.h"
#include "widgets/handler_guard.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"
#include "widgets/refresh_throttle.h"
#include "widgets/string_grid_view.h"
#include "widgets/widget_factory.h"

namespace pondmark {

TFilesRunView::TFilesRunView(TMainForm& form, TFileSPage& page, QStatusBar* fileStatusBar)
    : form_(form), page_(page), fileStatusBar_(fileStatusBar) {}

void TFilesRunView::CountingStarted() {
    start_ = std::chrono::steady_clock::now();
    const TMainFormServices& services = form_.Services();
    page_.lblTimeTaken3->setText("Started: " + ToQString(FormatRunDateTime(services.Now(), services.Locale)));
    page_.StatusBar2->showMessage(" C O U N T I N G  F I L E S...P L E A S E  W A I T   A   M O M E N T ...");
    page_.Label5->show();
    LetEventLoopRun();
}

void TFilesRunView::Counting(int files) {
    if (refresh_.Due()) {
        page_.lblNoFilesInDir->setText(QString::number(files));
        refresh_.Restart();
        LetEventLoopRun();
    }
}

void TFilesRunView::Counted(const TDirectoryHashingProgress& progress) {
    page_.lblNoFilesInDir->setText(QString::number(progress.TotalFilesFound));
    page_.RecursiveDisplayGrid1->GridChanged();
    status_.clear();
    LetEventLoopRun();
}

HashAlgorithm TFilesRunView::Algorithm() {
    return form_.TabAlgorithm();
}

void TFilesRunView::Waiting(const std::string& fullName) {
    const QString status = "Currently Hashing: " + ToQString(fullName);
    if (status != status_) {
        status_ = status;
        ShowStatus();
    }
    RefreshWhenDue();
    LetEventLoopRun();
}

void TFilesRunView::FileHashed(int row, const TDirectoryHashingProgress& progress) {
    progress_ = progress;
    currentRow_ = row;
    status_.clear();
    // Rows come faster than anyone reads them: the window gets its turn with the figures.
    if (refresh_.Due()) {
        Refresh();
        LetEventLoopRun();
    }
}

bool TFilesRunView::StopRequested() {
    return form_.StopScan1Requested;
}

void TFilesRunView::Refresh() {
    if (currentRow_ > 0) {
        page_.lblFilesExamined->setText(QString::number(progress_.FileCounter));
        page_.lblPercentageComplete->setText(ToQString(progress_.PercentageText()));
        page_.lblTotalBytesExamined->setText(
            ToQString(FormatByteSize(progress_.TotalBytesHashed, form_.Services().Locale.DecimalSeparator)));
        page_.RecursiveDisplayGrid1->SetCurrentRow(currentRow_);
    }
    ShowStatus();
    refresh_.Restart();
}

std::chrono::milliseconds TFilesRunView::Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

void TFilesRunView::RefreshWhenDue() {
    if (refresh_.Due())
        Refresh();
}

void TFilesRunView::ShowStatus() {
    for (QStatusBar* bar : {fileStatusBar_, page_.StatusBar2})
        bar->showMessage(status_);
}

QWidget* TFileSPage::Build() {
    auto* page = new QWidget;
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
    RecursiveDisplayGrid1 = new TStringGridView("RecursiveDisplayGrid1", FilesGrid, page);
    SetHint(RecursiveDisplayGrid1,
            "Select single or multiple cells then 'Ctrl + C'  to copy content to clipboard. Click "
            "headers to sort by column header,auto-expand and re-arrange by dragging");
    RecursiveDisplayGrid1->hide();
    pageLayout->addWidget(RecursiveDisplayGrid1, 1);
    pageLayout->addStretch();

    StatusBar2 = NewStatusBar("StatusBar2", pageLayout, page);
    return page;
}

void TFileSPage::Connect(const THandlerConnector<TMainForm>& connect) {
    connect(btnRecursiveDirectoryHashing, &QPushButton::clicked, &TMainForm::btnRecursiveDirectoryHashingClick);
    connect(btnStopScan1, &QPushButton::clicked, &TMainForm::btnStopScan1Click);
    connect(FileTypeMaskCheckBox2, &QCheckBox::toggled, &TMainForm::FileTypeMaskCheckBox2Change);
    connect(btnClipboardResults, &QPushButton::clicked, &TMainForm::btnClipboardResultsClick);
}

void TMainForm::btnRecursiveDirectoryHashingClick() {
    if (LongHandlerRunning())
        return;
    StopScan1Requested = false;
    for (QLabel* label : {FileS.lblTimeTaken3, FileS.lblTimeTaken4, FileS.lblNoFilesInDir, FileS.lblFilesExamined,
                          FileS.lblPercentageComplete, FileS.lblTotalBytesExamined})
        label->setText("...");
    std::vector<TDuplicate> duplicates;
    FileS.SelectDirectoryDialog1.InitialDir = platform::TextOfPath(std::filesystem::current_path());
    if (!services_.Dialogs->ExecuteSelectDirectory(FileS.SelectDirectoryDialog1)) {
        FileS.OfferDuplicateDeletion(*services_.Dialogs, duplicates);
        return;
    }
    const TLongHandlerScope busy(*this);
    FileS.DirSelectedField->setText(QStringOfPathText(FileS.SelectDirectoryDialog1.FileName));
    FileS.RecursiveDisplayGrid1->hide();

    TDirectoryHashingOptions options;
    options.Folder = FileS.SelectDirectoryDialog1.FileName;
    options.IgnoreSubdirectories = FileS.chkRecursiveDirOverride->isChecked();
    options.HiddenFolders = FileS.chkHiddenFiles->isChecked();
    options.UseTypeMasks = FileS.FileTypeMaskCheckBox2->isChecked();
    options.TypeMasks = ToUtf8(FileS.FileMaskField2->text());
    options.Work = digests_.FolderWork();
    options.DecimalSeparator = services_.Locale.DecimalSeparator;
    TFilesRunView view(*this, FileS, File->StatusLine());
    const TDirectoryHashingOutcome outcome = RunDirectoryHashing(options, FileS.FilesGrid, view);
    FileS.RecursiveDisplayGrid1->GridChanged();
    if (!outcome.FolderValid) {
        services_.Dialogs->ShowMessage("Invalid directory selected\r\nYou must select a directory. Error code : " +
                                       outcome.FolderError.message());
        FileS.OfferDuplicateDeletion(*services_.Dialogs, duplicates);
        return;
    }
    view.Refresh();

    FileS.Label5->hide();
    FileS.RecursiveDisplayGrid1->show();
    FileS.lblTimeTaken4->setText("Time taken : " + ToQString(FormatElapsedAsTime(view.Elapsed(), services_.Locale)));
    // Stopped before a file was hashed: nothing to show, mark or save.
    if (outcome.StoppedCounting) {
        FileS.StatusBar2->showMessage(" STOPPED while counting files: nothing was hashed. ");
        return;
    }
    if (FileS.chkFlagDuplicates->isChecked()) {
        duplicates = MarkDuplicates(FileS.FilesGrid);
        FileS.RecursiveDisplayGrid1->GridChanged();
    }
    // Paths yield first: a whole digest matters more than a whole folder name.
    FileS.RecursiveDisplayGrid1->FitColumns({kFilesPath});
    FileS.StatusBar2->showMessage(" DONE! ");
    FileS.btnClipboardResults->setEnabled(true);
    // The window is closing: the user asked for nothing more.
    if (closeWhenHandlerEnds_)
        return;
    if (const std::string failures = FailuresMessage(outcome.Progress); !failures.empty())
        services_.Dialogs->ShowMessage(failures);
    FileS.OfferFileSSaves(*services_.Dialogs, SaveDialog3, SaveDialog4,
                          FormatShortDateLongTime(services_.Now(), services_.Locale), outcome.RunFolder);
    FileS.OfferDuplicateDeletion(*services_.Dialogs, duplicates);
}

void TFileSPage::OfferFileSSaves(TDialogService& dialogs, TFileDialog& csvDialog, TFileDialog& htmlDialog,
                                 const std::string& logTime, const std::string& runFolder) {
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

void TFileSPage::OfferDuplicateDeletion(TDialogService& dialogs, const std::vector<TDuplicate>& duplicates) {
    if (!chkFlagDuplicates->isChecked() || duplicates.empty())
        return;
    // A mark names the file above it, which may go too: the details name the copy that stays.
    TQuestion question;
    question.Text = std::to_string(duplicates.size()) + " duplicate files were found. Delete them now?";
    question.Details = DuplicatesToDeleteText(duplicates);
    question.Default = TDialogAnswer::No;
    if (dialogs.AskYesNoCancel(question) != TDialogAnswer::Yes)
        return;
    const int deleted = DeleteDuplicates(duplicates, [this](const std::string& name) {
        StatusBar2->showMessage("Deleting duplicate file " + QStringOfPathText(name));
        StatusBar2->repaint();
    });
    StatusBar2->showMessage("Finished deleting " + QString::number(deleted) + " duplicate files");
    StatusBar2->repaint();
    dialogs.ShowMessage(std::to_string(deleted) + " duplicate files deleted.");
}

// The files in hand are finished and get their rows; the run stops before the next one.
void TMainForm::btnStopScan1Click() {
    StopScan1Requested = true;
}

void TMainForm::FileTypeMaskCheckBox2Change() {
    FileS.FileMaskField2->setVisible(FileS.FileTypeMaskCheckBox2->isChecked());
}

void TMainForm::btnClipboardResultsClick() {
    CopyGridToClipboard(FileS.FilesGrid);
    services_.Dialogs->ShowMessage("Grid content now in clipboard...Paste (Ctrl+V) into spreadsheet or text editor");
}

} // namespace pondmark
