#pragma once

#include <QMainWindow>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/compare_directories_page.h"
#include "app/compare_files_page.h"
#include "app/copy_page.h"
#include "app/disks_page.h"
#include "app/file_page.h"
#include "app/files_page.h"
#include "app/main_form_services.h"
#include "app/text_page.h"
#include "runs/files/duplicates.h"
#include "runs/work/digest_pipeline.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeView;

namespace pondmark {

class TfrmDiskHashingModule;
class TfrmDisplayGrid1;

// The main window. Each page is built and handled in a source file of its own; the logic the
// handlers use lives in the UI-free layers.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TMainFormServices services);
    ~TMainForm() override;

    void AttachDiskWindow(TfrmDiskHashingModule* diskWindow);
    void AttachCopyResultsWindow(TfrmDisplayGrid1* resultsWindow);

    // The algorithm of the page shown, read afresh at every call.
    HashAlgorithm TabAlgorithm() const;
    // The digest of a file with TabAlgorithm; the window stays painted meanwhile.
    std::string CalcTheHashFile(const std::filesystem::path& name);
    // The same, with the number of bytes digested. A large file, a pipe or a device is digested
    // while the window stays live (painted, usable), with `beforeLiveDigest` called first; a
    // small file is digested before the window gets its next turn.
    // `progress`, when given, shows how far a live digest has come and lets the user stop it: the
    // digest then raises EStopped.
    TFileDigest DigestWithTabAlgorithm(const platform::TFileLocation& file,
                                       const std::function<void()>& beforeLiveDigest = {},
                                       TDigestProgress* progress = nullptr);
    // The same with `algorithm`: a page that must keep one algorithm for all its digests reads
    // it once, and a switch to another page meanwhile changes nothing.
    TFileDigest DigestWithAlgorithm(const platform::TFileLocation& file, HashAlgorithm algorithm,
                                    const std::function<void()>& beforeLiveDigest = {},
                                    TDigestProgress* progress = nullptr);
    // How the folder runs digest their files: DigestFile on threads of their own, ended by
    // closing the window.
    TDigestWork FolderDigestWork();
    // The digest of a text's bytes with TabAlgorithm, upper-case hexadecimal; "" for "".
    std::string CalcTheHashString(std::string_view text) const;

    // Handlers, named after their controls and events.
    void FormCreate();
    void FormDropFiles(const std::vector<std::filesystem::path>& names);
    void HashText();
    void ClearText();
    void btnClearTextAreaClick();
    void btnLBLClick();
    void btnHashFileClick();
    void AlgorithmChoiceRadioBox2SelectionChanged();
    void btnCallDiskHasherModuleClick();
    void lblURLBannerClick();
    void btnRecursiveDirectoryHashingClick();
    void btnStopScan1Click();
    void FileTypeMaskCheckBox2Change();
    void btnClipboardResultsClick();
    void btnFileACompareClick();
    void btnFileBCompareClick();
    void btnCompareTwoFilesClick();
    void btnCompareTwoFilesSaveAsClick();
    void AlgorithmChoiceRadioBox5SelectionChanged();
    void CompareTwoHashes(const std::string& digestA, const std::string& digestB);
    void btnDirAClick();
    void btnDirBClick();
    void btnCompareClick();
    void btnCopyToClipboardAClick();
    void btnCopyToClipboardBClick();
    void btnSaveComparisonsClick();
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

    // Run state.
    bool StopScan1Requested = false;
    bool StopScan2Requested = false;
    std::string SourceDir;
    std::string DestinationDir;
    bool SourceDirChosen = false;
    bool DestinationDirChosen = false;
    // The long-path prefix of the FileS and Copy runs.
    std::string LongPathOverride;
    // The Compare Directories run's folders, without their long-path prefixes, and the prefixes.
    std::string DirA;
    std::string DirB;
    std::string LongPathOverrideA;
    std::string LongPathOverrideB;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Picks file A or B of the Compare Two Files page into `file` and its label; the file's digest
    // and the verdict, which were of the file chosen before, go back to "...".
    void ChooseFileToCompare(std::optional<std::filesystem::path>& file, QLabel* label, QLabel* digest);
    void ShowComparedDigest(const std::filesystem::path& file, QLabel* label, HashAlgorithm algorithm);
    void ChooseFolderToCompare(TSelectDirectoryDialog& dialog, QLabel* label);
    void OfferFileSSaves(const std::string& runFolder);
    void OfferDuplicateDeletion(const std::vector<TDuplicate>& duplicates);

    // Held by a handler that digests files while it runs (long_handler_scope.h).
    class TLongHandlerScope;
    bool LongHandlerRunning() const { return longHandlerRunning_; }
    friend class TFilesRunView;
    friend class TCopyPageView;
    // "&Go!" as the Copy page's rules leave it; it is greyed meanwhile while a long handler runs.
    void SetGoEnabled(bool enabled);
    // The two list-only boxes hide each other, and the destination, which a listing needs not.
    void ListOnlyBoxChanged(QCheckBox* box, QCheckBox* other);
    // A tree click: the folder selected becomes the path at once; an existing one is chosen.
    void ChooseFolderInTree(QTreeView* tree, std::string& path, QLineEdit* shown, bool& chosen);
    // The end of a confirmed copy run: the results window, the times, the logs, the summary.
    void FinishCopyRun(const TCopyRunOutcome& outcome, bool listing, std::chrono::milliseconds elapsed);
    // The File page's digest of one file, from the check that it exists to the time taken.
    void HashOneFile(const std::filesystem::path& name, const TFileHashTexts& texts);

    TMainFormServices services_;
    TfrmDiskHashingModule* diskWindow_ = nullptr;
    TfrmDisplayGrid1* frmDisplayGrid1 = nullptr;

    bool longHandlerRunning_ = false;
    bool closeWhenHandlerEnds_ = false;
    TStopFlag stopDigest_{false};
    // The page whose choice applies while the Disks page, which has none, is shown.
    int lastAlgorithmPage_ = 0;

    TFileDialog OpenDialog1;
    TFileDialog SaveDialog3;
    TFileDialog SaveDialog4;
    TFileDialog SaveDialog5;
    TFileDialog SaveDialog6;
    TSelectDirectoryDialog SelectDirectoryDialog1;
    TSelectDirectoryDialog SelectDirectoryDialog4;
    TSelectDirectoryDialog SelectDirectoryDialog5;

    QTabWidget* PageControl1 = nullptr;
    QLabel* lblURLBanner = nullptr;
    QLabel* Label15 = nullptr;
    std::vector<TRadioGroup*> algorithmChoices_; // AlgorithmChoiceRadioBox1 .. 6, by page

    TTextPage Text;
    TFilePage File;
    TFileSPage FileS;
    TCopyPage Copy;
    TCompareFilesPage CompareFiles;
    TCompareDirectoriesPage CompareDirectories;
    TDisksPage Disks;
};

} // namespace pondmark
