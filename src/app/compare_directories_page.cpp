// The Compare Directories page: two folder trees compared by their numbers of files and how many
// files carry each digest, and the comparison saved.
#include "app/compare_directories_page.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <tuple>
#include <utility>

#include "app/long_handler_scope.h"
#include "app/page_host.h"
#include "format/comparison_html_page.h"
#include "format/date_time_text.h"
#include "reports/report_files.h"
#include "runs/compare/directory_comparison.h"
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
namespace {

// Besides filling empty labels, this text works as a state: btnCompareClick compares the folder
// labels with it to tell whether a folder was ever chosen. The labels' first text and that test
// must keep using the same constant.
constexpr char kNothingYet[] = "...";
// The status once a run has ended without a verdict, for the reason its message gives.
constexpr char kNoVerdict[] = "The comparison could not be finished: no verdict.";

// A caption and the label beside it that a run fills.
std::pair<QLabel*, QLabel*> NewCaptionedValue(QGridLayout* layout, const QString& captionName, const QString& caption,
                                              const QString& valueName, const QString& value, QWidget* parent) {
    // Taken once, before either label is added: the caption raises rowCount(), so asking again for
    // the value would put it one row lower. An empty grid layout already counts one row, so the
    // first pair lands in row 1, the second in row 2, and row 0 stays empty.
    const int row = layout->rowCount();
    QLabel* captionLabel = NewLabel(captionName, caption, parent);
    QLabel* valueLabel = NewLabel(valueName, value, parent);
    // Sentences such as kNoVerdict go into these labels; without wrapping, a long text would widen
    // the label's minimum size and the window with it.
    valueLabel->setWordWrap(true);
    layout->addWidget(captionLabel, row, 0);
    layout->addWidget(valueLabel, row, 1);
    return {captionLabel, valueLabel};
}

// The view shows the page's own grid. Code that changes rows calls GridChanged() on the view
// afterwards, as the run's view and btnCompareClick do. Whole rows are selected, so a file's name
// and digest are marked together.
TStringGridView* NewComparisonGridView(const QString& name, TStringGrid& grid, QWidget* parent) {
    auto* view = new TStringGridView(name, grid, parent);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    return view;
}

// The message follows the copy, so an exception from the copy leaves the user without a false
// claim that the clipboard was filled.
void CopyComparisonGrid(TDialogService& dialogs, const TStringGrid& grid, const std::string& message) {
    CopyGridToClipboard(grid);
    dialogs.ShowMessage(message);
}

} // namespace

// The comparison run's view: the status line, the grids and the file counts. The window is
// painted while files are hashed, at most every kRefreshMilliseconds.
class TCompareDirectoriesPage::TRunView final : public TDirectoryComparisonView {
public:
    // The page's algorithm as the run starts serves every file of both trees, whatever page is
    // shown meanwhile: digests of two algorithms never match.
    explicit TRunView(TCompareDirectoriesPage& page)
        : page_(page), algorithm_(static_cast<HashAlgorithm>(page.AlgorithmChoiceRadioBox6->ItemIndex())) {}

    void Status(const std::string& text) override;
    void FolderListed(TComparedSide side) override { Grid(side)->GridChanged(); }
    // Answers with the value stored at construction, not with the radio group's present choice.
    HashAlgorithm Algorithm() override { return algorithm_; }
    // The text is ignored; the call only gives the event loop a turn, so that the window goes on
    // painting while the run waits.
    void Waiting(const std::string&) override { LetEventLoopRun(); }
    void FileHashed(TComparedSide side, int row) override;
    // The row shows the file's kind: it moves the grid as any other row.
    void FileSkipped(TComparedSide side, int row, platform::TFileKind) override { FileHashed(side, row); }
    void FolderHashed(TComparedSide side, int files) override;

private:
    // Side A is the left view and side B the right one; FolderHashed picks its count label by the
    // same rule, so the two must agree.
    TStringGridView* Grid(TComparedSide side) const { return side == TComparedSide::A ? page_.sgDirA : page_.sgDirB; }

    TCompareDirectoriesPage& page_;
    // Cast straight from the radio group's item index, so the order of the choices must be the
    // order of the HashAlgorithm values.
    const HashAlgorithm algorithm_;
    // One throttle serves both trees: a refresh for a row of A also puts off the next one for a
    // row of B.
    TRefreshThrottle refresh_;
};

// In the summary's pairs the label ending in A is the caption and the one ending in B holds the
// value, so the status goes to lblStatusB. repaint() draws it at once instead of waiting for a
// paint event.
void TCompareDirectoriesPage::TRunView::Status(const std::string& text) {
    page_.lblStatusB->setText(ToQString(text));
    page_.lblStatusB->repaint();
    LetEventLoopRun();
}

// Rows that arrive between two refreshes are not announced singly. The next GridChanged() covers
// them all, and FolderHashed refreshes without asking the throttle, so the last rows of a tree are
// shown as well.
void TCompareDirectoriesPage::TRunView::FileHashed(TComparedSide side, int row) {
    // Rows come faster than anyone reads them: the window gets its turn with the grid.
    if (refresh_.Due()) {
        // The view must learn of the new rows before it is sent to one of them.
        Grid(side)->GridChanged();
        Grid(side)->SetCurrentRow(row);
        refresh_.Restart();
        LetEventLoopRun();
    }
}

// Called with a tree's number of files. The grid is refreshed whatever the throttle says, because
// no later row of this tree may come to trigger it.
void TCompareDirectoriesPage::TRunView::FolderHashed(TComparedSide side, int files) {
    Grid(side)->GridChanged();
    (side == TComparedSide::A ? page_.lblTotalFileCountNumberA : page_.lblTotalFileCountNumberB)
        ->setText(QString::number(files));
    LetEventLoopRun();
}

// The grids are built in the initializer list because the views made in the body are constructed
// on them.
TCompareDirectoriesPage::TCompareDirectoriesPage(TPageHost& host)
    : TMainPage(new QWidget), host_(host), ComparisonGridA(NewComparisonGrid(TComparedSide::A)),
      ComparisonGridB(NewComparisonGrid(TComparedSide::B)) {
    QWidget* page = Tab();
    page->setObjectName("TabSheet6");
    SetHint(page, "Choose Directory A and compare it against Directory B to see if their contents are both the same");
    auto* pageLayout = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;

    auto* compare = new QGroupBox("Compare Two Directories", page);
    compare->setObjectName("CompareTwoDirectoriesGroupBox");
    auto* compareLayout = new QVBoxLayout(compare);
    auto* choose = new QGroupBox("Choose two Directories to Compare", compare);
    auto* chooseLayout = new QGridLayout(choose);
    btnDirA = NewButton("btnDirA", "Select Directory A", choose);
    btnDirB = NewButton("btnDirB", "Select Directory B", choose);
    lblDirAName = NewLabel("lblDirAName", kNothingYet, choose);
    lblDirBName = NewLabel("lblDirBName", kNothingYet, choose);
    for (QLabel* label : {lblDirAName, lblDirBName})
        label->setWordWrap(true);
    btnCompare = NewButton("btnCompare", "Compare Now", choose);
    chooseLayout->addWidget(btnDirA, 0, 0);
    chooseLayout->addWidget(lblDirAName, 0, 1);
    chooseLayout->addWidget(btnDirB, 1, 0);
    chooseLayout->addWidget(lblDirBName, 1, 1);
    chooseLayout->addWidget(btnCompare, 2, 0);
    chooseLayout->setColumnStretch(1, 1);
    compareLayout->addWidget(choose);
    auto* grids = new QHBoxLayout;
    sgDirA = NewComparisonGridView("sgDirA", ComparisonGridA, compare);
    sgDirB = NewComparisonGridView("sgDirB", ComparisonGridB, compare);
    for (TStringGridView* grid : {sgDirA, sgDirB}) {
        grid->resizeColumnsToContents();
        grids->addWidget(grid);
    }
    // The stretch of 1 gives spare height to the grids and leaves the folder choice above them at
    // its natural size.
    compareLayout->addLayout(grids, 1);
    column->addWidget(compare, 1);

    auto* summary = new QGroupBox("Summary", page);
    summary->setObjectName("SummaryGroupBox");
    auto* summaryLayout = new QHBoxLayout(summary);
    auto* figures = new QGridLayout;
    // Each call returns the caption and the value label as a pair, and std::tie stores them in two
    // members. The order of the calls is the order of the rows on the page.
    std::tie(lblStatusA, lblStatusB) =
        NewCaptionedValue(figures, "lblStatusA", "Status: ", "lblStatusB", kNothingYet, summary);
    std::tie(lblFileCountDiffA, lblFileCountDiffB) = NewCaptionedValue(
        figures, "lblFileCountDiffA", "File Count Difference: ", "lblFileCountDiffB", "  ...", summary);
    std::tie(lblHashMatchA, lblHashMatchB) =
        NewCaptionedValue(figures, "lblHashMatchA", "Hash Match?   ", "lblHashMatchB", "  ...", summary);
    std::tie(lblTotalFileCountA, lblTotalFileCountNumberA) = NewCaptionedValue(
        figures, "lblTotalFileCountA", "Total Files in Dir A :  ", "lblTotalFileCountNumberA", "  ...", summary);
    std::tie(lblTotalFileCountB, lblTotalFileCountNumberB) = NewCaptionedValue(
        figures, "lblTotalFileCountB", "Total Files in Dir B :  ", "lblTotalFileCountNumberB", "  ...", summary);
    std::tie(lblTimeStartA, lblTimeStartB) =
        NewCaptionedValue(figures, "lblTimeStartA", "Time Started:", "lblTimeStartB", kNothingYet, summary);
    std::tie(lblTimeFinishedA, lblTimeFinishedB) =
        NewCaptionedValue(figures, "lblTimeFinishedA", "Time Finished:", "lblTimeFinishedB", kNothingYet, summary);
    std::tie(lblTimeTakenA, lblTimeTakenB) =
        NewCaptionedValue(figures, "lblTimeTakenA", "Time Taken:", "lblTimeTakenB", kNothingYet, summary);
    figures->setColumnStretch(1, 1);
    summaryLayout->addLayout(figures, 1);
    auto* exports = new QVBoxLayout;
    btnCopyToClipboardA = NewButton("btnCopyToClipboardA", "Copy to Clipboard (Grid A)", summary);
    btnCopyToClipboardB = NewButton("btnCopyToClipboardB", "Copy to Clipboard (Grid B)", summary);
    btnSaveComparisons = NewButton("btnSaveComparisons", "Save to File", summary);
    for (QPushButton* button : {btnCopyToClipboardA, btnCopyToClipboardB, btnSaveComparisons})
        exports->addWidget(button);
    exports->addStretch();
    summaryLayout->addLayout(exports);
    column->addWidget(summary);
    pageLayout->addLayout(column, 1);

    AlgorithmChoiceRadioBox6 = AddAlgorithmChoice(pageLayout, "AlgorithmChoiceRadioBox6", page);

    const THandlerConnector<TCompareDirectoriesPage> connect(*this, *page, host.Dialogs());
    connect(btnDirA, &QPushButton::clicked, &TCompareDirectoriesPage::btnDirAClick);
    connect(btnDirB, &QPushButton::clicked, &TCompareDirectoriesPage::btnDirBClick);
    connect(btnCompare, &QPushButton::clicked, &TCompareDirectoriesPage::btnCompareClick);
    connect(btnCopyToClipboardA, &QPushButton::clicked, &TCompareDirectoriesPage::btnCopyToClipboardAClick);
    connect(btnCopyToClipboardB, &QPushButton::clicked, &TCompareDirectoriesPage::btnCopyToClipboardBClick);
    connect(btnSaveComparisons, &QPushButton::clicked, &TCompareDirectoriesPage::btnSaveComparisonsClick);
}

// After this, EnableComparisonExport is the one place that turns these buttons on again.
void TCompareDirectoriesPage::FormCreated() {
    for (QPushButton* button : {btnCopyToClipboardA, btnCopyToClipboardB, btnSaveComparisons})
        button->setEnabled(false);
}

// The export buttons are left out, since they depend on the grids having rows and btnCompareClick
// switches them itself. The list names QWidget* because buttons and a radio group have no common
// pointer type that could be deduced.
void TCompareDirectoriesPage::EnableStarters(bool enabled) {
    for (QWidget* starter : std::initializer_list<QWidget*>{btnDirA, btnDirB, btnCompare, AlgorithmChoiceRadioBox6})
        starter->setEnabled(enabled);
}

// btnCompareClick calls this on each of its ends after a run: success, a folder problem or an
// exception. What was filled before a failure can therefore still be exported.
void TCompareDirectoriesPage::EnableComparisonExport() {
    for (TStringGridView* grid : {sgDirA, sgDirB}) {
        grid->GridChanged();
        // Paths yield first: a whole digest matters more than a whole folder name.
        grid->FitColumns({kComparedName});
    }
    // Row 0 is the heading, so a count of 1 means no files. With 4 rows in A and 1 in B, copying A
    // is enabled, copying B is not, and saving is, because one filled grid is enough.
    const bool rowsA = ComparisonGridA.RowCount() > 1, rowsB = ComparisonGridB.RowCount() > 1;
    btnCopyToClipboardA->setEnabled(rowsA);
    btnCopyToClipboardB->setEnabled(rowsB);
    btnSaveComparisons->setEnabled(rowsA || rowsB);
}

// The run later takes the path from the dialog's FileName and not from the label, so it doesn't
// depend on turning the shown text back into a path.
void TCompareDirectoriesPage::ChooseFolderToCompare(TSelectDirectoryDialog& dialog, QLabel* label) {
    host_.Dialogs().ExecuteSelectDirectory(dialog);
    label->setText(QStringOfPathText(dialog.FileName));
}

// A run lets the event loop turn, and handlers can also be called directly, so greyed buttons
// alone aren't enough: the check keeps the folder from changing during a run.
void TCompareDirectoriesPage::btnDirAClick() {
    if (!host_.LongHandlerRunning())
        ChooseFolderToCompare(SelectDirectoryDialog4, lblDirAName);
}

// Each side has its own dialog object, so choosing B leaves the folder remembered for A untouched.
void TCompareDirectoriesPage::btnDirBClick() {
    if (!host_.LongHandlerRunning())
        ChooseFolderToCompare(SelectDirectoryDialog5, lblDirBName);
}

void TCompareDirectoriesPage::btnCompareClick() {
    // The run below processes events, so this handler could be entered again; a second run would
    // empty the grids that the first is still filling.
    if (host_.LongHandlerRunning())
        return;
    // Held until the function is left, so its destructor runs on the early return and on the
    // rethrown exception too.
    const TLongHandlerScope busy(host_);
    // The folders as the labels show them; the label of a folder never chosen reads "...".
    const std::string folderA = lblDirAName->text() == kNothingYet ? kNothingYet : SelectDirectoryDialog4.FileName;
    const std::string folderB = lblDirBName->text() == kNothingYet ? kNothingYet : SelectDirectoryDialog5.FileName;

    // The duration comes from the steady clock, which doesn't jump when the system time is set.
    // The start and finish shown come from host_.Now().
    const auto start = std::chrono::steady_clock::now();
    for (QLabel* label : {lblTotalFileCountNumberA, lblTotalFileCountNumberB, lblFileCountDiffB, lblHashMatchB})
        label->setText(kNothingYet);
    lblTimeStartB->setText(ToQString(FormatRunDateTime(host_.Now(), host_.Locale())));
    lblTimeFinishedB->setText("Please wait...");
    lblTimeTakenB->setText(kNothingYet);
    // Both time labels are drawn now, because the hashing begins before control returns to the
    // main event loop.
    lblTimeStartB->repaint();
    lblTimeFinishedB->repaint();
    // Nothing of the last run stays on show, or to be saved, while this one hashes.
    for (TStringGrid* grid : {&ComparisonGridA, &ComparisonGridB})
        grid->SetRowCount(1);
    for (QPushButton* button : {btnCopyToClipboardA, btnCopyToClipboardB, btnSaveComparisons})
        button->setEnabled(false);
    // The grids now hold just their heading row, and the views have to know this before the run
    // adds rows.
    for (TStringGridView* grid : {sgDirA, sgDirB})
        grid->GridChanged();

    TRunView view(*this);
    // Declared outside the try block because the verdict, the difference and the problems are read
    // after it.
    TDirectoryComparisonOutcome outcome;
    try {
        // A run fails in two ways: an exception goes to the handler below, while folder problems
        // come back in the outcome and are dealt with after it.
        outcome = RunDirectoryComparison(folderA, folderB, {}, ComparisonGridA, ComparisonGridB, view,
                                         host_.Digests().FolderWork());
    } catch (...) {
        // The rows filled so far can still be saved; the verdict stays unknown.
        EnableComparisonExport();
        lblStatusB->setText(kNoVerdict);
        // Passed on after the page is in order, so that the caller still learns the reason.
        throw;
    }
    if (!outcome.FolderProblems.empty()) {
        EnableComparisonExport();
        lblStatusB->setText(kNoVerdict);
        lblTimeFinishedB->setText(kNothingYet);
        // Problems are joined by line breaks placed only between them, so that one box reports
        // them all: P and Q give P, a break, Q, and a single problem stays as it is.
        std::string message;
        for (const std::string& problem : outcome.FolderProblems)
            message += (message.empty() ? "" : "\n") + problem;
        host_.Dialogs().ShowMessage(message);
        return;
    }
    // The figures are set before the message box opens, so they can be read behind it.
    lblFileCountDiffB->setText(ToQString(outcome.FileCountDifference));
    lblHashMatchB->setText(ToQString(outcome.Verdict));
    if (!outcome.Message.empty())
        host_.Dialogs().ShowMessage(outcome.Message);
    EnableComparisonExport();
    LetEventLoopRun();
    lblTimeFinishedB->setText(ToQString(FormatRunDateTime(host_.Now(), host_.Locale())));
    // The cast drops fractions of a millisecond: 1999.6 ms counts as 1999 ms.
    lblTimeTakenB->setText(ToQString(FormatElapsedHoursMinutesSeconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start))));
    LetEventLoopRun();
}

// No check for a running handler is needed against a comparison: btnCompareClick switches this
// button off before it first lets events in, and back on only when the grid has rows.
void TCompareDirectoriesPage::btnCopyToClipboardAClick() {
    CopyComparisonGrid(host_.Dialogs(), ComparisonGridA,
                       "Content of Grid A is in clipboard. Ctrl+V to paste it elsewhere");
}

void TCompareDirectoriesPage::btnCopyToClipboardBClick() {
    CopyComparisonGrid(host_.Dialogs(), ComparisonGridB,
                       "Content of Grid B is in clipboard. Ctrl+V to paste it elsewhere");
}

// Grid A and grid B as CSV files, and both in one HTML page, where the user chooses.
void TCompareDirectoriesPage::btnSaveComparisonsClick() {
    TDialogService& dialogs = host_.Dialogs();
    TFileDialog& saveDialog = host_.SharedDialogs().SaveDialog6;
    // A function and not a value: it is called after each dialog is confirmed, so every file
    // carries the time of its own saving.
    const auto now = [this] { return FormatShortDateLongTime(host_.Now(), host_.Locale()); };
    PrepareSaveDialog(saveDialog, "Save Grid A as CSV log file as...", "Comma Sep|*.csv|Text file|*.txt", "csv");
    dialogs.ShowMessage("You will now be prompted to save two seperate CSV files and one combined HTML file...");
    // Cancelling skips this file alone; the dialogs for grid B and for the HTML page still follow.
    if (dialogs.ExecuteSave(saveDialog))
        SaveOutputAsCSV(saveDialog.FileName, ComparisonGridA, now());
    // The dialog keeps its settings and the name chosen last: confirming it again replaces grid
    // A's file with grid B's.
    saveDialog.Title = "Save Grid B as CSV log file as...";
    if (dialogs.ExecuteSave(saveDialog))
        SaveOutputAsCSV(saveDialog.FileName, ComparisonGridB, now());
    // The dialog is set up afresh because the HTML page needs another filter and extension than
    // the CSV files.
    PrepareSaveDialog(saveDialog, "Save Grids A and B as HTML log file as...", "HTML|*.html", "html");
    if (dialogs.ExecuteSave(saveDialog)) {
        // The verdict is read from its label, so after a run that ended without one the page
        // carries the placeholder "..." as its result.
        const std::string folderA = ToUtf8(lblDirAName->text()), folderB = ToUtf8(lblDirBName->text()),
                          result = ToUtf8(lblHashMatchB->text()), createdAt = now();
        SaveComparisonHtmlLog(saveDialog.FileName, ComparisonGridA, ComparisonGridB,
                              {createdAt, folderA, folderB, result});
    }
}

} // namespace pondmark
