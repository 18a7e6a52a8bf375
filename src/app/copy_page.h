#pragma once

#include <chrono>
#include <string>

#include "app/main_page.h"

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace pondmark {

class TPageHost;
class TRadioGroup;
class TfrmDisplayGrid1;
struct TCopyRunOutcome;

// The Copy page, "TabSheet4": every file below a folder hashed, copied to a time-stamped folder
// below the destination and hashed again there, or the folder's files or folders listed; the
// run's folders and its stop flag.
class TCopyPage final : public TMainPage {
public:
    explicit TCopyPage(TPageHost& host);

    // The window a run shows its results in.
    void AttachResultsWindow(TfrmDisplayGrid1* resultsWindow);

    TRadioGroup* AlgorithmChoice() const override { return AlgorithmChoiceRadioBox4; }
    // The stop flag down, the trees sorted by name, and "Copy hidden files?" greyed.
    void FormCreated() override;
    // "&Go!" is greyed while a long handler runs.
    void EnableStarters(bool enabled) override;
    void StopRun() override;

    void DirListAClick();
    void DirListBClick();
    void Edit2SourcePathEnter();
    void Edit3DestinationPathEnter();
    void chkUNCModeChange();
    void CheckBoxListOfDirsOnlyChange();
    void CheckBoxListOfDirsAndFilesOnlyChange();
    void FileTypeMaskCheckBox1Change();
    void Button8CopyAndHashClick();
    void btnStopScan2Click();

private:
    class TRunView;

    // "&Go!" as the page's rules leave it.
    void SetGoEnabled(bool enabled);
    // A tree click: the folder selected becomes the path at once; an existing one is chosen.
    void ChooseFolderInTree(QTreeView* tree, std::string& path, QLineEdit* shown, bool& chosen);
    // The two list-only boxes hide each other, and the destination, which a listing needs not.
    void ListOnlyBoxChanged(QCheckBox* box, QCheckBox* other);
    // The end of a confirmed run: the results window, the times, the logs, the summary; when the
    // window closes once the run has ended, the user is asked nothing more.
    void FinishCopyRun(const TCopyRunOutcome& outcome, bool listing, std::chrono::milliseconds elapsed);

    TPageHost& host_;
    TfrmDisplayGrid1* frmDisplayGrid1 = nullptr;
    // Set by btnStopScan2 and by closing the window; cleared when a run starts.
    bool StopScan2Requested = false;
    bool GoEnabled = false;
    bool busy_ = false;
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
};

} // namespace pondmark
