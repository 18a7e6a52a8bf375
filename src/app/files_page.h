#pragma once

#include <string>
#include <vector>

#include "app/main_page.h"
#include "format/string_grid.h"
#include "widgets/dialog_service.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace pondmark {

class TPageHost;
class TRadioGroup;
class TStringGridView;
struct TDuplicate;

// The FileS page, "TabSheet3": the digest of every file below a folder, into a grid, with
// duplicates marked and the results saved; the grid of the last run, and the run's stop flag.
class TFileSPage final : public TMainPage {
public:
    // `fileStatusLine`, the File page's, names the file a run waits for too.
    TFileSPage(TPageHost& host, QStatusBar* fileStatusLine);

    TRadioGroup* AlgorithmChoice() const override { return AlgorithmChoiceRadioBox3; }
    void FormCreated() override;
    void EnableStarters(bool enabled) override;
    void StopRun() override;

    void btnRecursiveDirectoryHashingClick();
    void btnStopScan1Click();
    void FileTypeMaskCheckBox2Change();
    void btnClipboardResultsClick();

private:
    class TRunView;

    // The CSV and HTML logs the boxes ask for, where the user chooses.
    void OfferFileSSaves(const std::string& logTime, const std::string& runFolder);
    void OfferDuplicateDeletion(const std::vector<TDuplicate>& duplicates);

    TPageHost& host_;
    QStatusBar* fileStatusLine_;
    // Set by btnStopScan1 and by closing the window; cleared when a run starts.
    bool StopScan1Requested = false;
    TStringGrid FilesGrid;
    TSelectDirectoryDialog SelectDirectoryDialog1;

    QPushButton* btnRecursiveDirectoryHashing = nullptr;
    QLineEdit* DirSelectedField = nullptr;
    QCheckBox* chkRecursiveDirOverride = nullptr;
    QCheckBox* chkHiddenFiles = nullptr;
    QCheckBox* FileTypeMaskCheckBox2 = nullptr;
    QLineEdit* FileMaskField2 = nullptr;
    QCheckBox* chkFlagDuplicates = nullptr;
    QCheckBox* SaveToCSVCheckBox1 = nullptr;
    QCheckBox* SaveToHTMLCheckBox1 = nullptr;
    QPushButton* btnClipboardResults = nullptr;
    QPushButton* btnStopScan1 = nullptr;
    QLabel* lblNoFilesInDir = nullptr;
    QLabel* lblFilesExamined = nullptr;
    QLabel* lblPercentageComplete = nullptr;
    QLabel* lblTotalBytesExamined = nullptr;
    QLabel* lblTimeTaken3 = nullptr;
    QLabel* lblTimeTaken4 = nullptr;
    QLabel* Label5 = nullptr;
    QStatusBar* StatusBar2 = nullptr;
    TStringGridView* RecursiveDisplayGrid1 = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox3 = nullptr;
};

} // namespace pondmark
