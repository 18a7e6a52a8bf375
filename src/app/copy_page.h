#pragma once

#include <QString>

#include <string>

#include "runs/copy/copy_and_verify_run.h"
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

// The Copy page, "TabSheet4": its controls, as the window's handlers reach them.
struct TCopyPage {
    QWidget* Build();
    // The page's events go to the window's handlers.
    void Connect(const THandlerConnector<TMainForm>& connect);

    // "&Go!" as the page's rules leave it; it is greyed meanwhile while a long handler runs.
    bool GoEnabled = false;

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

// The copy run's view: the page's labels and status line, and the results window's grid. Figures
// are painted at most every kRefreshMilliseconds, and at the end.
class TCopyPageView final : public TCopyRunView {
public:
    explicit TCopyPageView(TMainForm& form);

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
    TRefreshThrottle refresh_;
    TCopyProgress progress_;
    int row_ = 0;
    QString status_;
};

} // namespace pondmark
