// The Copy page: every file below a folder hashed, copied to a time-stamped folder below the
// destination, and hashed again there; or the folder's files or folders listed.
#include "app/copy_page.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

#include "app/long_handler_scope.h"
#include "app/page_host.h"
#include "copyresults/frm_display_grid1.h"
#include "format/byte_size.h"
#include "format/copy_logs.h"
#include "format/date_time_text.h"
#include "platform/folders.h"
#include "reports/report_files.h"
#include "runs/copy/copy_and_verify_run.h"
#include "runs/copy/copy_destination.h"
#include "widgets/entry_kind_icon_provider.h"
#include "widgets/event_hook.h"
#include "widgets/event_loop.h"
#include "widgets/handler_guard.h"
#include "widgets/live_digest.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"
#include "widgets/refresh_throttle.h"
#include "widgets/widget_factory.h"

namespace pondmark {
namespace {

// Shown as the boxes' own text, not as placeholder text, so a prompt is replaced whenever a folder
// is chosen or the mode changes.
constexpr char kSourcePrompt[] = "Select source directory (or enter UNC path)";
constexpr char kDestinationPrompt[] = "Select destination directory (or enter UNC path)";

// The counterpart of SetSilver: chkUNCModeChange paints the path boxes white when they take typed
// text. The palette is a copy, so the change shows only once it is set back.
void SetWhite(QWidget* control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, Qt::white);
    control->setPalette(palette);
}

// A tree of the folders from the file system's root. Icons go by the kind of entry alone, so
// that listing a folder opens none of its files.
QTreeView* NewFolderTree(const QString& name, QDir::Filters filter, QFileSystemModel*& model, QWidget* parent) {
    // One provider serves both trees. A model keeps only a pointer to it, so it has to outlive the
    // models; being static, it does, and it is first built when the page is, with the application
    // already running.
    static TEntryKindIconProvider icons;
    // The model goes out through the reference parameter and the tree through the return value.
    // The parent widget owns both, so neither is deleted by hand.
    model = new QFileSystemModel(parent);
    model->setIconProvider(&icons);
    model->setFilter(filter);
    model->setRootPath("/");
    auto* tree = new QTreeView(parent);
    tree->setObjectName(name);
    tree->setModel(model);
    // Column 0, the name, stays; the loop starts at 1 and hides whatever other columns the model
    // offers. FormCreated sorts by that same column 0.
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->setHeaderHidden(true);
    tree->setAttribute(Qt::WA_Hover);
    return tree;
}

} // namespace

// The copy run's view: the page's labels and status line, and the results window's grid. Figures
// are painted at most every kRefreshMilliseconds, and at the end.
class TCopyPage::TRunView final : public TCopyRunView {
public:
    // Dereferences the results window at once, so AttachResultsWindow has to come before any run.
    // A view is made for each press of Go, so its progress, row and status start empty every time.
    explicit TRunView(TCopyPage& page) : page_(page), results_(*page.frmDisplayGrid1) {}

    void Searching() override;
    bool Proceed(const std::string& question) override;
    void Started(const std::string& startText) override;
    TCopyFileOptions FileOptions() override;
    // Read afresh at each call. The flag can rise in the middle of a run because LetEventLoopRun
    // lets the click on btnStopScan2 be handled.
    bool StopRequested() override { return page_.StopScan2Requested; }
    void CopyingFile(const std::string& shown) override;
    void Waiting() override;
    void Problem(const std::string& message) override;
    void ErrorListed(const std::string&) override {}
    void FileCopied(const TCopiedFile& file, const TCopyProgress& progress) override;
    void Listed(int row) override;
    void Message(const std::string& text) override;
    void Refresh();

private:
    TCopyPage& page_;
    TfrmDisplayGrid1& results_;
    // One throttle for all the calls: a paint caused by any of them puts off the next paint for
    // the others too.
    TRefreshThrottle refresh_;
    // The latest figures, kept even when no paint is due, so that the next Refresh shows the
    // newest ones and not those of the call that was skipped.
    TCopyProgress progress_;
    // The grid row to make current at the next paint; 0 means that there is none yet.
    int row_ = 0;
    QString status_;
};

// Nothing is painted here; the call only keeps the window alive during the search. As Refresh is
// not involved, the throttle has to be restarted by hand, or it would stay due and run the event
// loop on every call.
void TCopyPage::TRunView::Searching() {
    if (refresh_.Due()) {
        LetEventLoopRun();
        refresh_.Restart();
    }
}

// Only Yes lets the run go on; No and Cancel both give false.
bool TCopyPage::TRunView::Proceed(const std::string& question) {
    // The window is closing: the user asked for nothing more.
    if (page_.host_.ClosingAfterHandler())
        return false;
    TQuestion asked;
    asked.Caption = "Proceed?";
    asked.Text = question;
    return page_.host_.Dialogs().AskYesNoCancel(asked) == TDialogAnswer::Yes;
}

// Goes past the throttle: the start time appears as soon as the run begins.
void TCopyPage::TRunView::Started(const std::string& startText) {
    results_.GridChanged();
    page_.lblTimeTaken6A->setText(ToQString(startText));
    LetEventLoopRun();
}

// Read from the controls at each call, not stored when Go is pressed. The cast takes the index of
// the radio button as the enumerator, so the buttons must stand in the order of HashAlgorithm; a
// new algorithm has to be added at the same place in both.
TCopyFileOptions TCopyPage::TRunView::FileOptions() {
    return {page_.chkNoPathReconstruction->isChecked(), page_.chkUNCMode->isChecked(),
            static_cast<HashAlgorithm>(page_.AlgorithmChoiceRadioBox4->ItemIndex())};
}

// The name is stored even if no paint is due. With three quick calls for a, b and c and the next
// paint after c, the status line goes straight to c.
void TCopyPage::TRunView::CopyingFile(const std::string& shown) {
    status_ = "Currently hashing and copying: " + ToQString(shown);
    if (refresh_.Due())
        Refresh();
}

// The event loop runs on every call, painted or not, so that the Stop button answers while a file
// is being worked on.
void TCopyPage::TRunView::Waiting() {
    if (refresh_.Due())
        Refresh();
    LetEventLoopRun();
}

// Shown at once, whatever the throttle says. It is also kept in status_, because otherwise the
// next Refresh would put the older text back over it; the next CopyingFile replaces it.
void TCopyPage::TRunView::Problem(const std::string& message) {
    status_ = ToQString(message);
    page_.StatusBar3->showMessage(status_);
}

// A file whose Row is 0 leaves the current row where it was; the figures are taken over in either
// case. The event loop runs after each file, so a Stop is noticed before the next one.
void TCopyPage::TRunView::FileCopied(const TCopiedFile& file, const TCopyProgress& progress) {
    progress_ = progress;
    if (file.Row > 0)
        row_ = file.Row;
    if (refresh_.Due())
        Refresh();
    LetEventLoopRun();
}

// The event loop runs only through Refresh here, so a long listing is not slowed by a pass through
// it for each row.
void TCopyPage::TRunView::Listed(int row) {
    row_ = row;
    if (refresh_.Due())
        Refresh();
}

// While the window is closing the text is dropped, since a message box would hold up the closing
// until it was answered.
void TCopyPage::TRunView::Message(const std::string& text) {
    if (!page_.host_.ClosingAfterHandler())
        page_.host_.Dialogs().ShowMessage(text);
}

// Paints all that the other calls have stored, then restarts the throttle. It does not ask whether
// a paint is due: the callers do, and Button8CopyAndHashClick leaves the question out for the last
// paint.
void TCopyPage::TRunView::Refresh() {
    // Until the first file is done the labels stay as the Go handler cleared them, rather than
    // showing zeros.
    if (progress_.FilesDone > 0) {
        page_.lblNoOfFilesToExamine->setText(QString::number(progress_.FilesFound));
        page_.lblNoOfFilesToExamine2->setText(QString::number(progress_.FilesDone));
        page_.lblDataCopiedSoFar->setText(
            ToQString(FormatByteSize(progress_.BytesDone, page_.host_.Locale().DecimalSeparator)));
        page_.lblFilesCopiedPercentage->setText(ToQString(progress_.PercentageText()));
    }
    // An empty text would wipe the line, and with it "Counting files...please wait", before there
    // is anything to put in its place.
    if (!status_.isEmpty())
        page_.StatusBar3->showMessage(status_);
    results_.GridChanged();
    if (row_ > 0)
        results_.SetCurrentRow(row_);
    // Restarting comes after the event loop has run, so the wait is counted from the end of the
    // painting. Slow painting then cannot make the next paint due at once and take up the run's
    // time.
    LetEventLoopRun();
    refresh_.Restart();
}

// Builds the controls from the top down: options, figures and algorithm, then path boxes and
// trees, then buttons and status line. The fields are plain pointers to widgets that belong to
// their Qt parents. Signals are connected at the end, so that setting the first values runs none
// of the handlers.
TCopyPage::TCopyPage(TPageHost& host) : TMainPage(new QWidget), host_(host) {
    QWidget* page = Tab();
    page->setObjectName("TabSheet4");
    SetHint(page, "Choose a directory, have its content hashed, files are copied to destination, and re-hashed.");
    auto* pageLayout = new QVBoxLayout(page);
    CopyFilesHashingGroupBox = new QGroupBox(
        "Hash files in chosen directory, copy them, and re-hash the copied files (recursive by default) ", page);
    CopyFilesHashingGroupBox->setObjectName("CopyFilesHashingGroupBox");
    auto* frame = new QVBoxLayout(CopyFilesHashingGroupBox);
    QWidget* box = CopyFilesHashingGroupBox;

    auto* top = new QHBoxLayout;
    auto* options = new QGridLayout;
    CheckBoxListOfDirsOnly = NewCheckBox("CheckBoxListOfDirsOnly", "Just LIST sub-directories", false, box);
    SetHint(CheckBoxListOfDirsOnly, "Tick to have child directories listed, but no files inside hashed");
    CheckBoxListOfDirsAndFilesOnly =
        NewCheckBox("CheckBoxListOfDirsAndFilesOnly", "Just LIST sub-directories and files", false, box);
    SetHint(CheckBoxListOfDirsAndFilesOnly,
            "Tick to have child directories and files listed, but no files actually hashed");
    SaveToHTMLCheckBox2 = NewCheckBox("SaveToHTMLCheckBox2", "Save results (HTML)?", false, box);
    SetHint(SaveToHTMLCheckBox2, "Save results as HTML web page");
    SaveToCSVCheckBox2 = NewCheckBox("SaveToCSVCheckBox2", "Save results (CSV)?", true, box);
    SetHint(SaveToCSVCheckBox2, "Save results as CSV data (spreadsheet format)");
    chkNoRecursiveCopy = NewCheckBox("chkNoRecursiveCopy", "Ignore sub-directories?", false, box);
    SetHint(chkNoRecursiveCopy, "Only copy files found in the root of chosen directory");
    FileTypeMaskCheckBox1 = NewCheckBox("FileTypeMaskCheckBox1", "Choose file types?", false, box);
    SetHint(FileTypeMaskCheckBox1, "Only copy files of a particular type");
    FileMaskField = NewTypeMaskField("FileMaskField", box);
    chkNoPathReconstruction = NewCheckBox("chkNoPathReconstruction", "Don't rebuild path?", false, box);
    SetHint(chkNoPathReconstruction, "Files will be copied to the root of your chosen \ndestination directory. "
                                     "Duplicate file NAMES \nwill have their names appended with \nDuplicatedNameX "
                                     "to avoid filesystem conflicts");
    chkCopyHidden = NewCheckBox("chkCopyHidden", "Copy hidden files?", false, box);
    SetHint(chkCopyHidden, "If checked, will find hidden directories and files and copy those too");
    chkUNCMode = NewCheckBox("chkUNCMode", "UNC Mode?", false, box);
    options->addWidget(CheckBoxListOfDirsOnly, 0, 0);
    options->addWidget(CheckBoxListOfDirsAndFilesOnly, 1, 0);
    options->addWidget(chkNoRecursiveCopy, 2, 0);
    options->addWidget(chkNoPathReconstruction, 3, 0);
    options->addWidget(FileTypeMaskCheckBox1, 4, 0);
    options->addWidget(FileMaskField, 5, 0);
    options->addWidget(SaveToCSVCheckBox2, 0, 1);
    options->addWidget(SaveToHTMLCheckBox2, 1, 1);
    options->addWidget(chkCopyHidden, 2, 1);
    options->addWidget(chkUNCMode, 3, 1);
    top->addLayout(options, 1);

    auto* figures = new QGridLayout;
    lblNoOfFilesToExamine = NewCaptionedValue(figures, 0, "# Files in Dir:", "lblNoOfFilesToExamine", box);
    lblNoOfFilesToExamine2 = NewCaptionedValue(figures, 1, "# Files Examined:", "lblNoOfFilesToExamine2", box);
    // Shares row 1 with "# Files Examined:", one column further right, so the amount of data
    // stands beside the count of files.
    lblDataCopiedSoFar = NewLabel("lblDataCopiedSoFar", "...", box);
    figures->addWidget(lblDataCopiedSoFar, 1, 2);
    lblFilesCopiedPercentage = NewCaptionedValue(figures, 2, "% Complete:", "lblFilesCopiedPercentage", box);
    lblTimeTaken6A = NewCaptionedValue(figures, 3, "Start Time: ", "lblTimeTaken6A", box);
    lblTimeTaken6B = NewCaptionedValue(figures, 4, "End Time:  ", "lblTimeTaken6B", box);
    lblTimeTaken6C = NewCaptionedValue(figures, 5, "Time Taken:", "lblTimeTaken6C", box);
    top->addLayout(figures);
    AlgorithmChoiceRadioBox4 = AddAlgorithmChoice(top, "AlgorithmChoiceRadioBox4", box);
    frame->addLayout(top);

    auto* paths = new QGridLayout;
    Edit2SourcePath = new QLineEdit(kSourcePrompt, box);
    Edit2SourcePath->setObjectName("Edit2SourcePath");
    Edit3DestinationPath = new QLineEdit(kDestinationPrompt, box);
    Edit3DestinationPath->setObjectName("Edit3DestinationPath");
    for (QLineEdit* edit : {Edit2SourcePath, Edit3DestinationPath})
        SetSilver(edit);
    // The source tree also shows hidden folders, so that they can be copied from; the destination
    // tree leaves them out. Neither filter lets files in.
    DirListA = NewFolderTree("DirListA", QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden, DirListAModel, box);
    SetHint(DirListA, "Single click where to copy files FROM");
    DirListB = NewFolderTree("DirListB", QDir::AllDirs | QDir::NoDotAndDotDot, DirListBModel, box);
    SetHint(DirListB, "Single click where to copy files TO");
    paths->addWidget(Edit2SourcePath, 0, 0);
    paths->addWidget(Edit3DestinationPath, 0, 1);
    paths->addWidget(DirListA, 1, 0);
    paths->addWidget(DirListB, 1, 1);
    // The stretch of 1 gives the spare height to the trees; the options above and the buttons
    // below keep their own.
    frame->addLayout(paths, 1);

    auto* buttons = new QHBoxLayout;
    Button8CopyAndHash = NewButton("Button8CopyAndHash", "&Go!", box);
    SetBold(Button8CopyAndHash);
    QPalette green = Button8CopyAndHash->palette();
    green.setColor(QPalette::Button, QColor(0x90, 0xEE, 0x90));
    Button8CopyAndHash->setPalette(green);
    SetHint(Button8CopyAndHash, "Only enabled once a valid source and destination directory are chosen or just a "
                                "valid source if only a list generation is needed. ");
    // Agrees with GoEnabled, which starts false. A choice in both trees, typed mode or a list-only
    // box turns it on.
    Button8CopyAndHash->setEnabled(false);
    btnStopScan2 = NewStopButton("btnStopScan2", "St&op", box);
    buttons->addWidget(Button8CopyAndHash);
    buttons->addWidget(btnStopScan2);
    buttons->addStretch();
    frame->addLayout(buttons);
    pageLayout->addWidget(CopyFilesHashingGroupBox, 1);

    StatusBar3 = NewStatusBar("StatusBar3", pageLayout, page);

    const THandlerConnector<TCopyPage> connect(*this, *page, host.Dialogs());
    // A mouse click on another folder runs the handler twice, through currentChanged and through
    // clicked. That does no harm, as the handler just reads the current folder again. The clicked
    // signal is still needed: a click on the folder that is already current changes no index.
    connect(DirListA, &QTreeView::clicked, &TCopyPage::DirListAClick);
    connect(DirListB, &QTreeView::clicked, &TCopyPage::DirListBClick);
    // A folder reached with the keyboard is chosen as one clicked is: the box shows what Go uses.
    connect(DirListA->selectionModel(), &QItemSelectionModel::currentChanged, &TCopyPage::DirListAClick);
    // A tree has this selection model only once its model is set, which NewFolderTree has done.
    // Setting another model later would bring a new selection model, and this connection would be
    // lost.
    connect(DirListB->selectionModel(), &QItemSelectionModel::currentChanged, &TCopyPage::DirListBClick);
    connect(chkUNCMode, &QCheckBox::toggled, &TCopyPage::chkUNCModeChange);
    connect(CheckBoxListOfDirsOnly, &QCheckBox::toggled, &TCopyPage::CheckBoxListOfDirsOnlyChange);
    connect(CheckBoxListOfDirsAndFilesOnly, &QCheckBox::toggled, &TCopyPage::CheckBoxListOfDirsAndFilesOnlyChange);
    connect(FileTypeMaskCheckBox1, &QCheckBox::toggled, &TCopyPage::FileTypeMaskCheckBox1Change);
    connect(Button8CopyAndHash, &QPushButton::clicked, &TCopyPage::Button8CopyAndHashClick);
    connect(btnStopScan2, &QPushButton::clicked, &TCopyPage::btnStopScan2Click);
    OnEvent(Edit2SourcePath, QEvent::FocusIn, host.Dialogs(), [this] { Edit2SourcePathEnter(); });
    OnEvent(Edit3DestinationPath, QEvent::FocusIn, host.Dialogs(), [this] { Edit3DestinationPathEnter(); });
}

// Keeps the pointer without taking ownership. Go uses it unchecked, so it has to be set before the
// first run and stay valid through each one.
void TCopyPage::AttachResultsWindow(TfrmDisplayGrid1* resultsWindow) {
    frmDisplayGrid1 = resultsWindow;
}

void TCopyPage::FormCreated() {
    StopScan2Requested = false;
    // The trees' headers are hidden, so the user cannot change this order by clicking on a column.
    for (QTreeView* tree : {DirListA, DirListB})
        tree->sortByColumn(0, Qt::AscendingOrder);
    // Hidden files and folders are always part of the page's search.
    chkCopyHidden->setEnabled(false);
    SetHint(chkCopyHidden, "On Windows, Pondmark finds hidden files and folders by default");
}

// Only busy_ changes; GoEnabled is passed through as it stands. If Go was allowed before a long
// handler, it is greyed with busy_ true and comes back when busy_ is false, with no rule worked
// out again.
void TCopyPage::EnableStarters(bool enabled) {
    busy_ = !enabled;
    SetGoEnabled(GoEnabled);
}

// Only raises the flag. The run finds it when it next asks StopRequested, so the run may still be
// going when this returns.
void TCopyPage::StopRun() {
    StopScan2Requested = true;
}

// Keeps the wish apart from the button's state. FinishCopyRun calls this with true while the
// handler is still busy: the button stays grey, the wish is remembered, and EnableStarters(true)
// then lights the button.
void TCopyPage::SetGoEnabled(bool enabled) {
    GoEnabled = enabled;
    Button8CopyAndHash->setEnabled(enabled && !busy_);
}

// Takes the folder from the tree's current index, not from a signal's argument, so that the Go
// handler can call it with no click at all. `chosen` is set here and not cleared again: one valid
// choice in each tree is enough from then on.
void TCopyPage::ChooseFolderInTree(QTreeView* tree, std::string& path, QLineEdit* shown, bool& chosen) {
    const QModelIndex selected = tree->currentIndex();
    // The cast holds because both trees get their model from NewFolderTree, which makes a
    // QFileSystemModel. Giving a tree a proxy model would break it.
    const QString folder = selected.isValid() ? static_cast<QFileSystemModel*>(tree->model())->filePath(selected) : "";
    // Kept at once, whether or not it is a folder; only a folder is chosen.
    path = PathTextOfQString(folder);
    if (!platform::IsFolder(path))
        return;
    shown->setText(QStringOfPathText(path));
    chosen = true;
    // With only one side chosen Go is left as it is, not greyed, since a list-only box may already
    // have allowed it.
    if (SourceDirChosen && DestinationDirChosen)
        SetGoEnabled(true);
}

void TCopyPage::DirListAClick() {
    ChooseFolderInTree(DirListA, SourceDir, Edit2SourcePath, SourceDirChosen);
}

void TCopyPage::DirListBClick() {
    ChooseFolderInTree(DirListB, DestinationDir, Edit3DestinationPath, DestinationDirChosen);
}

// A typed path starts from an empty box. In tree mode the box shows the folder Go will use, which
// the tree holds: emptied on the way through the page, it would show none.
void TCopyPage::Edit2SourcePathEnter() {
    if (chkUNCMode->isChecked())
        Edit2SourcePath->clear();
}

void TCopyPage::Edit3DestinationPathEnter() {
    if (chkUNCMode->isChecked())
        Edit3DestinationPath->clear();
}

// Changes between typed paths and trees. The boxes' texts are replaced, but SourceDir and
// DestinationDir are not touched; the Go handler fills them again from whichever way is in force.
void TCopyPage::chkUNCModeChange() {
    const bool typed = chkUNCMode->isChecked();
    for (QLineEdit* edit : {Edit2SourcePath, Edit3DestinationPath})
        typed ? SetWhite(edit) : SetSilver(edit);
    Edit2SourcePath->setText(typed ? "Enter source UNC path, prefixed with \\\\" : "Select source directory ");
    Edit3DestinationPath->setText(typed ? "Enter destination UNC path, prefixed with \\\\" : kDestinationPrompt);
    // Typed paths are taken as they are; the run finds what they name, or nothing.
    SetGoEnabled(typed);
    for (QTreeView* tree : {DirListA, DirListB}) {
        tree->setEnabled(!typed);
        tree->setVisible(!typed);
    }
}

// Hiding the other box keeps the two from being ticked together: a box can be ticked only while it
// is visible, that is, while the other is unticked. Unticking shows the other box and the
// destination tree again but leaves Go as it is; a copy without a usable destination is then
// refused when Go is pressed.
void TCopyPage::ListOnlyBoxChanged(QCheckBox* box, QCheckBox* other) {
    const bool ticked = box->isChecked();
    other->setVisible(!ticked);
    DirListB->setVisible(!ticked);
    if (!ticked)
        return;
    // A listing needs no destination.
    SetGoEnabled(true);
    Edit3DestinationPath->clear();
    DestinationDir.clear();
}

void TCopyPage::CheckBoxListOfDirsOnlyChange() {
    ListOnlyBoxChanged(CheckBoxListOfDirsOnly, CheckBoxListOfDirsAndFilesOnly);
}

void TCopyPage::CheckBoxListOfDirsAndFilesOnlyChange() {
    ListOnlyBoxChanged(CheckBoxListOfDirsAndFilesOnly, CheckBoxListOfDirsOnly);
}

// Each change flips the mask's visibility; the run reads the box itself.
void TCopyPage::FileTypeMaskCheckBox1Change() {
    // Goes by the field's own state, so the field has to start hidden while the box starts
    // unticked, or the two would stay opposite. isHidden tells whether the field itself was
    // hidden; isVisible would also be false when just its page is not showing.
    FileMaskField->setVisible(FileMaskField->isHidden());
}

void TCopyPage::Button8CopyAndHashClick() {
    // The run lets the event loop turn, so another click can arrive while a long handler is still
    // in progress; it is ignored.
    if (host_.LongHandlerRunning())
        return;
    // Lives until the handler returns, by whichever path, so the page also counts as busy while
    // the last dialogs are open.
    const TLongHandlerScope busy(host_);
    // Two clocks: the steady one measures the time taken and is not upset if the system's time is
    // changed during the run; the local time is for show. Counting from the click, the time taken
    // includes the search and any wait for an answer.
    const auto started = std::chrono::steady_clock::now();
    const platform::LocalDateTime startTime = host_.Now();
    frmDisplayGrid1->HideGrid();
    for (QLabel* label : {lblNoOfFilesToExamine, lblNoOfFilesToExamine2, lblFilesCopiedPercentage, lblDataCopiedSoFar})
        label->clear();
    for (QLabel* label : {lblTimeTaken6A, lblTimeTaken6B, lblTimeTaken6C})
        label->setText("...");
    StatusBar3->showMessage("Counting files...please wait");
    // Lets the cleared labels and the message be painted before the search begins.
    LetEventLoopRun();

    // Read once, because the event loop runs during the copy and the box could change; the check
    // at the end must go by the mode that the run started in.
    const bool typed = chkUNCMode->isChecked();
    if (typed) {
        DestinationDir = PathTextOfQString(Edit3DestinationPath->text());
        SourceDir = PathTextOfQString(Edit2SourcePath->text());
    } else {
        // The trees are read again because SourceDir and DestinationDir may still hold paths typed
        // in an earlier run.
        DirListAClick();
        DirListBClick();
    }
    // A stop asked of an earlier run would otherwise still be raised and would be reported to this
    // one from its start.
    StopScan2Requested = false;

    TCopyRunOptions options;
    options.Mode = CheckBoxListOfDirsAndFilesOnly->isChecked() ? TCopyRunMode::ListFilesWithDates
                   : CheckBoxListOfDirsOnly->isChecked()       ? TCopyRunMode::ListFolders
                                                               : TCopyRunMode::CopyAndVerify;
    // Copies need a folder of their own to go to: none at all, or one inside the source, is
    // refused before anything is searched.
    if (options.Mode == TCopyRunMode::CopyAndVerify)
        if (const std::string refusal = DestinationRefusal(SourceDir, DestinationDir); !refusal.empty()) {
            // Nothing is being counted after a refusal, so the message set above is taken away
            // before the reason is shown.
            StatusBar3->clearMessage();
            host_.Dialogs().ShowMessage(refusal);
            return;
        }
    options.SourceDir = SourceDir;
    options.DestinationDir = DestinationDir;
    options.IgnoreSubdirectories = chkNoRecursiveCopy->isChecked();
    // The mask is handed over even when its box is unticked; UseMask says whether it counts.
    options.UseMask = FileTypeMaskCheckBox1->isChecked();
    options.Mask = ToUtf8(FileMaskField->text());
    options.StartTime = startTime;
    options.Locale = host_.Locale();
    // A different flag from StopScan2Requested: it belongs to the host's digests, and the page's
    // Stop button does not raise it.
    options.Abandon = host_.Digests().StopFlag();
    TRunView view(*this);
    // Does not return until the run is over; meanwhile it reports through the view, on whose calls
    // the page is painted and clicks are handled.
    const TCopyRunOutcome outcome = ProcessDir(options, frmDisplayGrid1->CopyAndHashGrid(), view);
    if (outcome.Proceeded) {
        // The throttle may have held back the last figures. If the final file came just after a
        // paint, the labels would stay one file short without this call.
        view.Refresh();
        FinishCopyRun(
            outcome, options.Mode != TCopyRunMode::CopyAndVerify,
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started));
    } else {
        // The run was not confirmed, so there are no times, logs or summary to show.
        if (!host_.ClosingAfterHandler())
            host_.Dialogs().ShowMessage("Process aborted by user.");
        SetGoEnabled(true);
    }
    // Takes back the permission given above if a tree has had no choice yet. After a listing with
    // only a source chosen, Go is greyed until a destination is chosen or a list-only box is
    // ticked again. Typed mode has no such flags and is left out.
    if (!typed && !(SourceDirChosen && DestinationDirChosen))
        SetGoEnabled(false);
    LetEventLoopRun();
}

void TCopyPage::FinishCopyRun(const TCopyRunOutcome& outcome, bool listing, std::chrono::milliseconds elapsed) {
    TfrmDisplayGrid1& results = *frmDisplayGrid1;
    TDialogService& dialogs = host_.Dialogs();
    // These dialogs are shared with other users of the host, so their title, filter and folder are
    // set anew before each use.
    TFileDialog& csvDialog = host_.SharedDialogs().SaveDialog3;
    TFileDialog& htmlDialog = host_.SharedDialogs().SaveDialog4;
    // Read once for the whole ending. When it is true the questions and messages are left out, but
    // the error log, which asks nothing, is still written.
    const bool closing = host_.ClosingAfterHandler();
    // Whatever a log or a save raises, the run is over.
    struct TOver {
        QStatusBar* Status;
        TfrmDisplayGrid1& Results;
        // Matters when an exception leaves the method early. On the ordinary way out both calls
        // have already been made before the summary, and are simply made again.
        ~TOver() {
            Status->showMessage("Finished.");
            Results.EnableClipboard();
        }
    } over{StatusBar3, results};
    results.ShowResults();
    // Taken before the save dialogs open, so the time the user spends in them does not count
    // towards the end of the run.
    const platform::LocalDateTime end = host_.Now();
    lblTimeTaken6B->setText(ToQString(FormatRunDateTime(end, host_.Locale())));
    lblTimeTaken6C->setText(ToQString(FormatElapsedHoursMinutesSeconds(elapsed)));
    const TStringGrid& grid = results.CopyAndHashGrid();
    // A log that cannot be written is one more error: it is told, and the other logs, the error
    // list and the summary follow all the same, so that no failure of a copy goes unseen.
    const auto write = [&](const std::function<void()>& log) {
        // The text is put together inside the log function, so a failure in formatting is caught
        // here as well as one in writing.
        try {
            log();
        } catch (const std::exception& error) {
            if (!closing)
                dialogs.ShowError(error.what());
        }
    };
    if (SaveToCSVCheckBox2->isChecked() && !closing) {
        // The filter is made of pairs, a caption and its pattern: "Comma Sep" with *.csv, then
        // "Text file" with *.txt.
        PrepareSaveDialog(csvDialog, "DONE! Save your CSV text log of results as...", "Comma Sep|*.csv|Text file|*.txt",
                          "csv");
        csvDialog.InitialDir = outcome.DestinationDir;
        // A cancelled dialog writes no file, and the ending goes on with the next log.
        if (dialogs.ExecuteSave(csvDialog))
            write([&] { SaveOutputAsCSV(csvDialog.FileName, grid, FormatShortDateLongTime(end, host_.Locale())); });
    }
    if (SaveToHTMLCheckBox2->isChecked() && !closing) {
        PrepareSaveDialog(htmlDialog, "DONE! Save your HTML log file of results as...", "HTML|*.html", "html");
        htmlDialog.InitialDir = outcome.DestinationDir;
        if (dialogs.ExecuteSave(htmlDialog))
            write([&] {
                SaveCopyHtmlLog(htmlDialog.FileName, grid, end, host_.Locale(), outcome.SourceDir, outcome.StartText);
            });
    }
    if (!outcome.ErrorList.empty()) {
        // A listing made without a destination has no folder of the user's to hold the log.
        if (!listing || !outcome.DestinationDir.empty())
            write([&] { SaveCopyErrorLog(outcome.DestinationDir, outcome.ErrorList, outcome.LogPermissions); });
        std::string lines;
        for (const std::string& line : outcome.ErrorList)
            lines += line + "\r\n";
        // Shown after the error log has been tried, so a failure to write that log is told before
        // the list itself.
        if (!closing)
            dialogs.ShowMessage(lines);
    }
    // The run is over before its summary is read.
    StatusBar3->showMessage("Finished.");
    results.EnableClipboard();
    const TCopyCounters& counts = outcome.Counters;
    if (!closing) {
        dialogs.ShowMessage(CopySummaryText(counts.Copied, counts.CopyErrors, counts.Mismatches, counts.ZeroByteFiles));
        // Comes after the summary has been closed, so that the results are what the user is left
        // looking at.
        results.BringToFront();
    }
    SetGoEnabled(true);
}

// The files in hand are finished and told; the run stops before the next one.
void TCopyPage::btnStopScan2Click() {
    StopScan2Requested = true;
}

} // namespace pondmark
