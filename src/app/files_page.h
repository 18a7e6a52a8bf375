#pragma once

#include <QString>

#include <chrono>
#include <string>
#include <vector>

#include "format/string_grid.h"
#include "runs/files/directory_hashing_run.h"
#include "runs/files/duplicates.h"
#include "runs/files/files_grid.h"
#include "widgets/dialog_service.h"
#include "widgets/handler_guard.h"
#include "widgets/refresh_throttle.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace pondmark {

class TMainForm;
class TRadioGroup;
class TStringGridView;

// The FileS page, "TabSheet3": its controls, as the window's handlers reach them, and the grid of
// the last run.
struct TFileSPage {
    QWidget* Build();
    // The page's events go to the window's handlers.
    void Connect(const THandlerConnector<TMainForm>& connect);

    // The CSV and HTML logs the boxes ask for, where the user chooses.
    void OfferFileSSaves(TDialogService& dialogs, TFileDialog& csvDialog, TFileDialog& htmlDialog,
                         const std::string& logTime, const std::string& runFolder);
    void OfferDuplicateDeletion(TDialogService& dialogs, const std::vector<TDuplicate>& duplicates);

    TStringGrid FilesGrid = NewFilesGrid();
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

// The FileS run's view: the page's labels, status lines and grid. What it shows is painted at
// most every kRefreshMilliseconds (painting the page for every small file would cost more than
// hashing it), and at the end. While the run waits for a file's digest, the status lines name
// that file and the window stays live.
class TFilesRunView final : public TDirectoryHashingView {
public:
    // `fileStatusBar`, the File page's, names the file waited for too.
    TFilesRunView(TMainForm& form, TFileSPage& page, QStatusBar* fileStatusBar);

    void CountingStarted() override;
    // Counting a large tree takes long enough to be seen: the count so far, painted at most every
    // kRefreshMilliseconds, and the window live for Stop.
    void Counting(int files) override;
    void Counted(const TDirectoryHashingProgress& progress) override;
    HashAlgorithm Algorithm() override;
    void Waiting(const std::string& fullName) override;
    void FileHashed(int row, const TDirectoryHashingProgress& progress) override;
    // The row shows the file's kind: it moves the figures as any other row.
    void FileSkipped(int row, platform::TFileKind, const TDirectoryHashingProgress& progress) override {
        FileHashed(row, progress);
    }
    bool StopRequested() override;

    void Refresh();
    std::chrono::milliseconds Elapsed() const;

private:
    void RefreshWhenDue();
    // A status line paints itself at once when its text changes.
    void ShowStatus();

    TMainForm& form_;
    TFileSPage& page_;
    QStatusBar* fileStatusBar_;
    TRefreshThrottle refresh_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    TDirectoryHashingProgress progress_;
    int currentRow_ = 0;
    // The status lines' text: the file the run waits for, if any.
    QString status_;
};

} // namespace pondmark
