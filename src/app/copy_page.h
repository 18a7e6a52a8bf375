#pragma once

#include <QString>

#include <chrono>
#include <string>

#include "runs/copy/copy_and_verify_run.h"
#include "widgets/dialog_service.h"
#include "widgets/handler_guard.h"
#include "widgets/refresh_throttle.h"

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeView;
class QWidget;

namespace pondmark {

class TMainForm;
class TRadioGroup;
class TfrmDisplayGrid1;
struct TMainFormServices;

// The Copy page, "TabSheet4": its controls, as the window's handlers reach them.
struct TCopyPage {
    QWidget* Build();
    // The page's events go to the window's handlers.
    void Connect(const THandlerConnector<TMainForm>& connect);

    // "&Go!" as the page's rules leave it; it is greyed meanwhile while a long handler runs.
    void SetGoEnabled(bool enabled);
    void SetBusy(bool busy);
    // A tree click: the folder selected becomes the path at once; an existing one is chosen.
    void ChooseFolderInTree(QTreeView* tree, std::string& path, QLineEdit* shown, bool& chosen);
    // The two list-only boxes hide each other, and the destination, which a listing needs not.
    void ListOnlyBoxChanged(QCheckBox* box, QCheckBox* other);
    // The end of a confirmed run: the results window, the times, the logs, the summary. `closing`:
    // the window closes once the run has ended, and asks the user nothing more.
    void FinishCopyRun(const TMainFormServices& services, TfrmDisplayGrid1& results, TFileDialog& csvDialog,
                       TFileDialog& htmlDialog, const TCopyRunOutcome& outcome, bool listing, bool closing,
                       std::chrono::milliseconds elapsed);

    bool GoEnabled = false;
    // The run's folders, as typed or chosen, and whether each is chosen in its tree.
    std::string SourceDir;
    std::string DestinationDir;
    bool SourceDirChosen = false;
    bool DestinationDirChosen = false;

    QGroupBox* CopyFilesHashingGroupBox = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox4 = nullptr;
    QCheckBox* CheckBoxListOfDirsOnly = nullptr;
    QCheckBox* CheckBoxListOfDirsAndFilesOnly = nullptr;
    QCheckBox* SaveToHTMLCheckBox2 = nullptr;
    QCheckBox* SaveToCSVCheckBox2 = nullptr;
    QCheckBox* chkNoRecursiveCopy = nullptr;
    QCheckBox* FileTypeMaskCheckBox1 = nullptr;
    QLineEdit* FileMaskField = nullptr;
    QCheckBox* chkNoPathReconstruction = nullptr;
    QCheckBox* chkCopyHidden = nullptr;
    QPushButton* Button8CopyAndHash = nullptr;
    QPushButton* btnStopScan2 = nullptr;
    QCheckBox* chkUNCMode = nullptr;
    QLineEdit* Edit2SourcePath = nullptr;
    QLineEdit* Edit3DestinationPath = nullptr;
    QFileSystemModel* DirListAModel = nullptr;
    QFileSystemModel* DirListBModel = nullptr;
    QTreeView* DirListA = nullptr;
    QTreeView* DirListB = nullptr;
    QLabel* lblNoOfFilesToExamine = nullptr;
    QLabel* lblNoOfFilesToExamine2 = nullptr;
    QLabel* lblDataCopiedSoFar = nullptr;
    QLabel* lblFilesCopiedPercentage = nullptr;
    QLabel* lblTimeTaken6A = nullptr;
    QLabel* lblTimeTaken6B = nullptr;
    QLabel* lblTimeTaken6C = nullptr;
    QStatusBar* StatusBar3 = nullptr;

private:
    bool busy_ = false;
};

// The copy run's view: the page's labels and status line, and the results window's grid. Figures
// are painted at most every kRefreshMilliseconds, and at the end.
class TCopyPageView final : public TCopyRunView {
public:
    TCopyPageView(TMainForm& form, TCopyPage& page, TfrmDisplayGrid1& results);

    void Searching() override;
    bool Proceed(const std::string& question) override;
    void Started(const std::string& startText) override;
    TCopyFileOptions FileOptions() override;
    bool StopRequested() override;
    void CopyingFile(const std::string& shown) override;
    void Waiting() override;
    void Problem(const std::string& message) override;
    void ErrorListed(const std::string&) override {}
    void FileCopied(const TCopiedFile& file, const TCopyProgress& progress) override;
    void Listed(int row) override;
    void Message(const std::string& text) override;
    void Refresh();

private:
    TMainForm& form_;
    TCopyPage& page_;
    TfrmDisplayGrid1& results_;
    TRefreshThrottle refresh_;
    TCopyProgress progress_;
    int row_ = 0;
    QString status_;
};

} // namespace pondmark
