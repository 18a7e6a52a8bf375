#pragma once

#include <string>

#include "app/main_page.h"
#include "format/string_grid.h"
#include "widgets/dialog_service.h"

class QLabel;
class QPushButton;

namespace pondmark {

class TPageHost;
class TRadioGroup;
class TStringGridView;

// The Compare Directories page, "TabSheet6": two folder trees compared by their numbers of files
// and how many files carry each digest, and the comparison saved; the grids of the last run.
class TCompareDirectoriesPage final : public TMainPage {
public:
    explicit TCompareDirectoriesPage(TPageHost& host);

    TRadioGroup* AlgorithmChoice() const override { return AlgorithmChoiceRadioBox6; }
    // The comparison's export works on a run's grids; there is none yet.
    void FormCreated() override;
    // The folder choices, the comparison and the algorithm are greyed while a long handler runs.
    void EnableStarters(bool enabled) override;

    void btnDirAClick();
    void btnDirBClick();
    void btnCompareClick();
    void btnCopyToClipboardAClick();
    void btnCopyToClipboardBClick();
    void btnSaveComparisonsClick();

private:
    class TRunView;

    // The label takes the dialog's folder also when it is cancelled: the one chosen last, if any.
    void ChooseFolderToCompare(TSelectDirectoryDialog& dialog, QLabel* label);
    // The grids as a run left them, their columns fitted, and the exports that have rows to work on.
    void EnableComparisonExport();

    TPageHost& host_;
    TStringGrid ComparisonGridA;
    TStringGrid ComparisonGridB;
    TSelectDirectoryDialog SelectDirectoryDialog4;
    TSelectDirectoryDialog SelectDirectoryDialog5;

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

} // namespace pondmark
