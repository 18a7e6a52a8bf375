#pragma once

#include <functional>
#include <string>

#include "format/string_grid.h"
#include "runs/compare/directory_comparison.h"
#include "widgets/dialog_service.h"
#include "widgets/handler_guard.h"
#include "widgets/refresh_throttle.h"

class QLabel;
class QPushButton;
class QWidget;

namespace pondmark {

class TMainForm;
class TRadioGroup;
class TStringGridView;

// The Compare Directories page, "TabSheet6": its controls, as the window's handlers reach them,
// and the grids of the last comparison.
struct TCompareDirectoriesPage {
    QWidget* Build();
    // The page's events go to the window's handlers.
    void Connect(const THandlerConnector<TMainForm>& connect);
    // The label takes the dialog's folder also when it is cancelled: the one chosen last, if any.
    void ChooseFolderToCompare(TDialogService& dialogs, TSelectDirectoryDialog& dialog, QLabel* label);
    // The folders and prefixes of a run, as it used them.
    void KeepRunFolders(const TDirectoryComparisonOutcome& outcome);
    // Grid A and grid B as CSV files, and both in one HTML page, where the user chooses.
    void SaveComparisons(TDialogService& dialogs, TFileDialog& saveDialog, const std::function<std::string()>& now);
    // The grids as a run left them, their columns fitted, and the exports that have rows to work on.
    void EnableComparisonExport();

    TStringGrid ComparisonGridA = NewComparisonGrid(TComparedSide::A);
    TStringGrid ComparisonGridB = NewComparisonGrid(TComparedSide::B);
    TSelectDirectoryDialog SelectDirectoryDialog4;
    TSelectDirectoryDialog SelectDirectoryDialog5;
    // The run's folders, without their long-path prefixes, and the prefixes.
    std::string DirA;
    std::string DirB;
    std::string LongPathOverrideA;
    std::string LongPathOverrideB;

    QPushButton* btnDirA = nullptr;
    QPushButton* btnDirB = nullptr;
    QLabel* lblDirAName = nullptr;
    QLabel* lblDirBName = nullptr;
    QPushButton* btnCompare = nullptr;
    TStringGridView* sgDirA = nullptr;
    TStringGridView* sgDirB = nullptr;
    QLabel* lblStatusA = nullptr;
    QLabel* lblStatusB = nullptr;
    QLabel* lblFileCountDiffA = nullptr;
    QLabel* lblFileCountDiffB = nullptr;
    QLabel* lblHashMatchA = nullptr;
    QLabel* lblHashMatchB = nullptr;
    QLabel* lblTimeStartA = nullptr;
    QLabel* lblTimeStartB = nullptr;
    QLabel* lblTimeFinishedA = nullptr;
    QLabel* lblTimeFinishedB = nullptr;
    QLabel* lblTimeTakenA = nullptr;
    QLabel* lblTimeTakenB = nullptr;
    QLabel* lblTotalFileCountA = nullptr;
    QLabel* lblTotalFileCountNumberA = nullptr;
    QLabel* lblTotalFileCountB = nullptr;
    QLabel* lblTotalFileCountNumberB = nullptr;
    QPushButton* btnCopyToClipboardA = nullptr;
    QPushButton* btnCopyToClipboardB = nullptr;
    QPushButton* btnSaveComparisons = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox6 = nullptr;
};

// The comparison run's view: the status line, the grids and the file counts. The window is
// painted while files are hashed, at most every kRefreshMilliseconds.
class TComparisonRunView final : public TDirectoryComparisonView {
public:
    // The page's algorithm as the run starts serves every file of both trees, whatever page is
    // shown meanwhile: digests of two algorithms never match.
    explicit TComparisonRunView(TCompareDirectoriesPage& page);

    void Status(const std::string& text) override;
    void FolderListed(TComparedSide side) override;
    HashAlgorithm Algorithm() override { return algorithm_; }
    void Waiting(const std::string&) override;
    void FileHashed(TComparedSide side, int row) override;
    // The row shows the file's kind: it moves the grid as any other row.
    void FileSkipped(TComparedSide side, int row, platform::TFileKind) override { FileHashed(side, row); }
    void FolderHashed(TComparedSide side, int files) override;

private:
    TStringGridView* Grid(TComparedSide side) const;

    TCompareDirectoriesPage& page_;
    const HashAlgorithm algorithm_;
    TRefreshThrottle refresh_;
};

} // namespace pondmark
