#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_page.h"
#include "format/string_grid.h"
#include "hash/stop_flag.h"
#include "widgets/dialog_service.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace pondmark {

class TPageHost;
class TStringGridView;
struct TVerifyRow;

// The Verify page, "TabSheet8": a saved digest list checked against the files it names, with the
// engine and the words of pondmark-cli check, and optionally the folder searched for the files
// it does not name. The grid of the last check, every row or its problems only.
class TVerifyPage final : public TMainPage {
public:
    explicit TVerifyPage(TPageHost& host);

    void EnableStarters(bool enabled) override;
    void StopRun() override;

    // Checks `list` on this page, brought to the front: the list named on the command line, once
    // the window's event loop runs.
    void VerifyAtStart(const std::string& list);
    // A list dropped on the window while this page is shown: the first file is checked.
    void FormDropFiles(const std::vector<std::filesystem::path>& names);

    void btnChooseListClick();
    void btnChooseFolderClick();
    void btnCheckAgainClick();
    void btnStopVerifyClick();
    void chkProblemsOnlyChange();
    void btnVerifyClipboardClick();
    void btnSaveVerifyCSVClick();
    void btnSaveVerifyHTMLClick();

private:
    class TRunView;

    // The check of `list`, its rows filling the grid while it runs on threads of its own.
    void VerifyList(const std::string& list);
    void AddRow(const TVerifyRow& row);
    // The grid the user sees, which the clipboard and the logs take.
    const TStringGrid& ShownGrid() const;

    TPageHost& host_;
    // Set by Stop and by closing the window; cleared when a check starts.
    TStopFlag stop_{false};
    std::string list_;
    std::string counts_;
    TStringGrid VerifyGrid;
    // The rows of VerifyGrid that are not OK.
    TStringGrid ProblemsGrid;
    TFileDialog OpenListDialog;
    TSelectDirectoryDialog SelectFolderDialog;

    QPushButton* btnChooseList = nullptr;
    QLineEdit* edtVerifyList = nullptr;
    QPushButton* btnChooseFolder = nullptr;
    QLineEdit* edtVerifyFolder = nullptr;
    QCheckBox* chkAudit = nullptr;
    QCheckBox* chkProblemsOnly = nullptr;
    QPushButton* btnCheckAgain = nullptr;
    QPushButton* btnStopVerify = nullptr;
    QPushButton* btnVerifyClipboard = nullptr;
    QPushButton* btnSaveVerifyCSV = nullptr;
    QPushButton* btnSaveVerifyHTML = nullptr;
    QProgressBar* pbVerify = nullptr;
    QLabel* lblVerifyBytes = nullptr;
    QLabel* lblVerifyCounts = nullptr;
    TStringGridView* sgVerify = nullptr;
    TStringGridView* sgVerifyProblems = nullptr;
    QStatusBar* StatusBarVerify = nullptr;
};

} // namespace pondmark
