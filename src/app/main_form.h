#pragma once

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_form_services.h"
#include "app/page_host.h"
#include "widgets/live_digest.h"

class QLabel;
class QTabWidget;

namespace pondmark {

class TCompareDirectoriesPage;
class TCompareFilesPage;
class TCopyPage;
class TDisksPage;
class TFilePage;
class TFileSPage;
class TTextPage;
class TVerifyPage;
class TfrmDiskHashingModule;
class TfrmDisplayGrid1;

// The main window. Each page is built and handled in a source file of its own; the logic the
// handlers use lives in the UI-free layers.
class TMainForm : public QMainWindow, public TPageHost {
    Q_OBJECT
public:
    explicit TMainForm(TMainFormServices services);
    ~TMainForm() override;

    void AttachDiskWindow(TfrmDiskHashingModule* diskWindow);
    void AttachCopyResultsWindow(TfrmDisplayGrid1* resultsWindow);
    // The program's arguments after its name: a digest list among them is checked at once.
    void StartWith(const std::vector<std::string>& arguments);

    // The algorithm of the page shown, read afresh at every call.
    HashAlgorithm TabAlgorithm() const override;
    // The digest of a file with TabAlgorithm; the window stays painted meanwhile.
    std::string CalcTheHashFile(const std::filesystem::path& name);
    // The digest of a text's bytes with TabAlgorithm, upper-case hexadecimal; "" for "".
    std::string CalcTheHashString(std::string_view text) const override;
    const TMainFormServices& Services() const { return services_; }
    // The window closes once the handler under way has ended: the user asks for nothing more.
    bool ClosingAfterHandler() const override { return closeWhenHandlerEnds_; }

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TDialogService& Dialogs() override { return *services_.Dialogs; }
    TSharedDialogs& SharedDialogs() override { return dialogs_; }
    platform::LocalDateTime Now() const override { return services_.Now(); }
    const platform::LocaleSettings& Locale() const override { return services_.Locale; }
    TLiveDigest& Digests() override { return digests_; }
    void ShowPage(const TMainPage& page) override;
    bool LongHandlerRunning() const override { return longHandlerRunning_; }
    void LongHandlerStarted() override;
    void LongHandlerEnded() override;
    void EnableStarters(bool enabled);
    // Makes `page` the next tab, with `caption`.
    void AddPage(TMainPage& page, const char* caption);
    // The page shown, told by its tab, not by its place among the tabs.
    const TMainPage* PageShown() const;

    TMainFormServices services_;
    TfrmDiskHashingModule* diskWindow_ = nullptr;

    bool longHandlerRunning_ = false;
    bool closeWhenHandlerEnds_ = false;
    TLiveDigest digests_;
    // The pages in the order of their tabs, and the one whose choice applies while a page that
    // has none, as the Disks page, is shown.
    std::vector<TMainPage*> pages_;
    const TMainPage* lastAlgorithmPage_ = nullptr;

    TSharedDialogs dialogs_;

    QTabWidget* PageControl1 = nullptr;
    QLabel* lblURLBanner = nullptr;
    QLabel* Label15 = nullptr;

    std::unique_ptr<TTextPage> Text;
    std::unique_ptr<TFilePage> File;
    std::unique_ptr<TFileSPage> FileS;
    std::unique_ptr<TCopyPage> Copy;
    std::unique_ptr<TCompareFilesPage> CompareFiles;
    std::unique_ptr<TCompareDirectoriesPage> CompareDirectories;
    std::unique_ptr<TDisksPage> Disks;
    std::unique_ptr<TVerifyPage> Verify;
};

} // namespace pondmark
