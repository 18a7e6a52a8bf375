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
#include "app/main_form.h"
#include "format/comparison_html_page.h"
#include "format/csv_export.h"
#include "format/date_time_text.h"
#include "reports/report_files.h"
#include "runs/compare/directory_comparison.h"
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
namespace {

constexpr char kNothingYet[] = "...";
// The status once a run has ended without a verdict, for the reason its message gives.
constexpr char kNoVerdict[] = "The comparison could not be finished: no verdict.";

// A caption and the label beside it that a run fills.
std::pair<QLabel*, QLabel*> NewCaptionedValue(QGridLayout* layout, const QString& captionName, const QString& caption,
                                              const QString& valueName, const QString& value, QWidget* parent) {
    const int row = layout->rowCount();
    QLabel* captionLabel = NewLabel(captionName, caption, parent);
    QLabel* valueLabel = NewLabel(valueName, value, parent);
    valueLabel->setWordWrap(true);
    layout->addWidget(captionLabel, row, 0);
    layout->addWidget(valueLabel, row, 1);
    return {captionLabel, valueLabel};
}

TStringGridView* NewComparisonGridView(const QString& name, TStringGrid& grid, QWidget* parent) {
    auto* view = new TStringGridView(name, grid, parent);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    return view;
}

void CopyComparisonGrid(TDialogService& dialogs, const TStringGrid& grid, const std::string& message) {
    CopyGridToClipboard(grid);
    dialogs.ShowMessage(message);
}

} // namespace

TComparisonRunView::TComparisonRunView(TCompareDirectoriesPage& page)
    : page_(page), algorithm_(static_cast<HashAlgorithm>(page.AlgorithmChoiceRadioBox6->ItemIndex())) {}

void TComparisonRunView::Status(const std::string& text) {
    page_.lblStatusB->setText(ToQString(text));
    page_.lblStatusB->repaint();
    LetEventLoopRun();
}

void TComparisonRunView::FolderListed(TComparedSide side) {
    Grid(side)->GridChanged();
}

void TComparisonRunView::Waiting(const std::string&) {
    LetEventLoopRun();
}

void TComparisonRunView::FileHashed(TComparedSide side, int row) {
    // Rows come faster than anyone reads them: the window gets its turn with the grid.
    if (refresh_.Due()) {
        Grid(side)->GridChanged();
        Grid(side)->SetCurrentRow(row);
        refresh_.Restart();
        LetEventLoopRun();
    }
}

void TComparisonRunView::FolderHashed(TComparedSide side, int files) {
    Grid(side)->GridChanged();
    (side == TComparedSide::A ? page_.lblTotalFileCountNumberA : page_.lblTotalFileCountNumberB)
        ->setText(QString::number(files));
    LetEventLoopRun();
}

TStringGridView* TComparisonRunView::Grid(TComparedSide side) const {
    return side == TComparedSide::A ? page_.sgDirA : page_.sgDirB;
}

QWidget* TCompareDirectoriesPage::Build() {
    auto* page = new QWidget;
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
    compareLayout->addLayout(grids, 1);
    column->addWidget(compare, 1);

    auto* summary = new QGroupBox("Summary", page);
    summary->setObjectName("SummaryGroupBox");
    auto* summaryLayout = new QHBoxLayout(summary);
    auto* figures = new QGridLayout;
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
    return page;
}

void TCompareDirectoriesPage::Connect(const THandlerConnector<TMainForm>& connect) {
    connect(btnDirA, &QPushButton::clicked, &TMainForm::btnDirAClick);
    connect(btnDirB, &QPushButton::clicked, &TMainForm::btnDirBClick);
    connect(btnCompare, &QPushButton::clicked, &TMainForm::btnCompareClick);
    connect(btnCopyToClipboardA, &QPushButton::clicked, &TMainForm::btnCopyToClipboardAClick);
    connect(btnCopyToClipboardB, &QPushButton::clicked, &TMainForm::btnCopyToClipboardBClick);
    connect(btnSaveComparisons, &QPushButton::clicked, &TMainForm::btnSaveComparisonsClick);
}

void TCompareDirectoriesPage::EnableComparisonExport() {
    for (TStringGridView* grid : {sgDirA, sgDirB}) {
        grid->GridChanged();
        // Paths yield first: a whole digest matters more than a whole folder name.
        grid->FitColumns({kComparedName});
    }
    const bool rowsA = ComparisonGridA.RowCount() > 1, rowsB = ComparisonGridB.RowCount() > 1;
    btnCopyToClipboardA->setEnabled(rowsA);
    btnCopyToClipboardB->setEnabled(rowsB);
    btnSaveComparisons->setEnabled(rowsA || rowsB);
}

void TCompareDirectoriesPage::ChooseFolderToCompare(TDialogService& dialogs, TSelectDirectoryDialog& dialog,
                                                    QLabel* label) {
    dialogs.ExecuteSelectDirectory(dialog);
    label->setText(QStringOfPathText(dialog.FileName));
}

void TCompareDirectoriesPage::KeepRunFolders(const TDirectoryComparisonOutcome& outcome) {
    DirA = outcome.FolderA;
    DirB = outcome.FolderB;
    LongPathOverrideA = outcome.LongPathOverrideA;
    LongPathOverrideB = outcome.LongPathOverrideB;
}

void TMainForm::btnDirAClick() {
    if (!LongHandlerRunning())
        CompareDirectories.ChooseFolderToCompare(*services_.Dialogs, CompareDirectories.SelectDirectoryDialog4,
                                                 CompareDirectories.lblDirAName);
}

void TMainForm::btnDirBClick() {
    if (!LongHandlerRunning())
        CompareDirectories.ChooseFolderToCompare(*services_.Dialogs, CompareDirectories.SelectDirectoryDialog5,
                                                 CompareDirectories.lblDirBName);
}

void TMainForm::btnCompareClick() {
    if (LongHandlerRunning())
        return;
    const TLongHandlerScope busy(*this);
    TCompareDirectoriesPage& page = CompareDirectories;
    // The folders as the labels show them; the label of a folder never chosen reads "...".
    const std::string folderA =
        page.lblDirAName->text() == kNothingYet ? kNothingYet : page.SelectDirectoryDialog4.FileName;
    const std::string folderB =
        page.lblDirBName->text() == kNothingYet ? kNothingYet : page.SelectDirectoryDialog5.FileName;

    const auto start = std::chrono::steady_clock::now();
    for (QLabel* label :
         {page.lblTotalFileCountNumberA, page.lblTotalFileCountNumberB, page.lblFileCountDiffB, page.lblHashMatchB})
        label->setText(kNothingYet);
    page.lblTimeStartB->setText(ToQString(FormatRunDateTime(services_.Now(), services_.Locale)));
    page.lblTimeFinishedB->setText("Please wait...");
    page.lblTimeTakenB->setText(kNothingYet);
    page.lblTimeStartB->repaint();
    page.lblTimeFinishedB->repaint();
    // Nothing of the last run stays on show, or to be saved, while this one hashes.
    for (TStringGrid* grid : {&page.ComparisonGridA, &page.ComparisonGridB})
        grid->SetRowCount(1);
    for (QPushButton* button : {page.btnCopyToClipboardA, page.btnCopyToClipboardB, page.btnSaveComparisons})
        button->setEnabled(false);
    for (TStringGridView* grid : {page.sgDirA, page.sgDirB})
        grid->GridChanged();

    TComparisonRunView view(page);
    TDirectoryComparisonOutcome outcome;
    try {
        outcome = RunDirectoryComparison(folderA, folderB, {}, page.ComparisonGridA, page.ComparisonGridB, view,
                                         digests_.FolderWork());
    } catch (...) {
        // The rows filled so far can still be saved; the verdict stays unknown.
        page.EnableComparisonExport();
        page.lblStatusB->setText(kNoVerdict);
        throw;
    }
    page.KeepRunFolders(outcome);
    if (!outcome.FolderProblems.empty()) {
        page.EnableComparisonExport();
        page.lblStatusB->setText(kNoVerdict);
        page.lblTimeFinishedB->setText(kNothingYet);
        std::string message;
        for (const std::string& problem : outcome.FolderProblems)
            message += (message.empty() ? "" : "\n") + problem;
        services_.Dialogs->ShowMessage(message);
        return;
    }
    page.lblFileCountDiffB->setText(ToQString(outcome.FileCountDifference));
    page.lblHashMatchB->setText(ToQString(outcome.Verdict));
    if (!outcome.Message.empty())
        services_.Dialogs->ShowMessage(outcome.Message);
    page.EnableComparisonExport();
    LetEventLoopRun();
    page.lblTimeFinishedB->setText(ToQString(FormatRunDateTime(services_.Now(), services_.Locale)));
    page.lblTimeTakenB->setText(ToQString(FormatElapsedHoursMinutesSeconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start))));
    LetEventLoopRun();
}

void TMainForm::btnCopyToClipboardAClick() {
    CopyComparisonGrid(*services_.Dialogs, CompareDirectories.ComparisonGridA,
                       "Content of Grid A is in clipboard. Ctrl+V to paste it elsewhere");
}

void TMainForm::btnCopyToClipboardBClick() {
    CopyComparisonGrid(*services_.Dialogs, CompareDirectories.ComparisonGridB,
                       "Content of Grid B is in clipboard. Ctrl+V to paste it elsewhere");
}

void TMainForm::btnSaveComparisonsClick() {
    CompareDirectories.SaveComparisons(*services_.Dialogs, SaveDialog6,
                                       [this] { return FormatShortDateLongTime(services_.Now(), services_.Locale); });
}

void TCompareDirectoriesPage::SaveComparisons(TDialogService& dialogs, TFileDialog& saveDialog,
                                              const std::function<std::string()>& now) {
    PrepareSaveDialog(saveDialog, "Save Grid A as CSV log file as...", "Comma Sep|*.csv|Text file|*.txt", "csv");
    dialogs.ShowMessage("You will now be prompted to save two seperate CSV files and one combined HTML file...");
    if (dialogs.ExecuteSave(saveDialog))
        SaveOutputAsCSV(saveDialog.FileName, ComparisonGridA, now());
    // The dialog keeps its settings and the name chosen last: confirming it again replaces grid
    // A's file with grid B's.
    saveDialog.Title = "Save Grid B as CSV log file as...";
    if (dialogs.ExecuteSave(saveDialog))
        SaveOutputAsCSV(saveDialog.FileName, ComparisonGridB, now());
    PrepareSaveDialog(saveDialog, "Save Grids A and B as HTML log file as...", "HTML|*.html", "html");
    if (dialogs.ExecuteSave(saveDialog)) {
        const std::string folderA = ToUtf8(lblDirAName->text()), folderB = ToUtf8(lblDirBName->text()),
                          result = ToUtf8(lblHashMatchB->text()), createdAt = now();
        SaveComparisonHtmlLog(saveDialog.FileName, ComparisonGridA, ComparisonGridB,
                              {createdAt, folderA, folderB, result});
    }
}

} // namespace pondmark
