#pragma once

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_service.h"
#include "hash/file_digest.h"
#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"
#include "platform/clock.h"
#include "platform/locale_settings.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace pondmark {

class TRadioGroup;
class TfrmDiskHashingModule;
class TfrmDisplayGrid1;

// What the main window needs from outside; tests give their own.
struct TMainFormServices {
    TDialogService* Dialogs;
    platform::LocaleSettings Locale = platform::SystemLocaleSettings();
    std::function<platform::LocalDateTime()> Now = platform::LocalNow;
    std::function<std::string(const std::filesystem::path&, HashAlgorithm, const TStopFlag*)> DigestFile =
        FileDigestText;
};

// The main window. Each page is built and handled in a source file of its own; the logic the
// handlers use lives in the UI-free layers.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TMainFormServices services);
    ~TMainForm() override;

    void AttachWindows(TfrmDiskHashingModule* diskWindow, TfrmDisplayGrid1* copyResultsWindow);

    // The algorithm of the page shown, read afresh at every call.
    HashAlgorithm TabAlgorithm() const;
    // The digest of a file with TabAlgorithm; the window stays painted meanwhile.
    std::string CalcTheHashFile(const std::filesystem::path& name);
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

    // Run state.
    bool StopScan1Requested = false;
    bool StopScan2Requested = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildTextPage();
    QWidget* BuildFilePage();
    QWidget* BuildChoiceOnlyPage(const QString& pageName, const QString& choiceName);
    QWidget* BuildDisksPage();
    void ConnectTextPage();
    void ConnectFilePage();

    // A slot that runs `handler` inside the application's default handler.
    std::function<void()> Guarded(void (TMainForm::*handler)());

    // While a File page handler runs, from its first step to its last, the page refuses another
    // click, drop or change of algorithm; a close waits for it to end.
    class TFilePageBusy {
    public:
        explicit TFilePageBusy(TMainForm& form);
        ~TFilePageBusy();
        TFilePageBusy(const TFilePageBusy&) = delete;
        TFilePageBusy& operator=(const TFilePageBusy&) = delete;

    private:
        TMainForm& form_;
    };
    bool FilePageBusy() const { return filePageBusy_; }
    std::string MemoBytes() const;
    void ShowFileDigest(const std::string& digest);
    void AnnounceMissingFile(const std::error_code& why);

    TMainFormServices services_;
    TfrmDiskHashingModule* diskWindow_ = nullptr;
    TfrmDisplayGrid1* copyResultsWindow_ = nullptr;

    bool filePageBusy_ = false;
    bool closeWhenFilePageIsDone_ = false;
    TStopFlag stopDigest_{false};
    // The page whose choice applies while the Disks page, which has none, is shown.
    int lastAlgorithmPage_ = 0;
    // The file the File page hashed last, as the system names it.
    std::optional<std::filesystem::path> lastHashedFile_;

    TFileDialog OpenDialog1;
    TFileDialog SaveDialog6;

    QTabWidget* PageControl1 = nullptr;
    QLabel* lblURLBanner = nullptr;
    QLabel* Label15 = nullptr;
    std::vector<TRadioGroup*> algorithmChoices_; // AlgorithmChoiceRadioBox1 .. 6, by page

    QGroupBox* TextHashingGroupBox = nullptr;
    QPlainTextEdit* memoHashText = nullptr;
    QPlainTextEdit* StrHashValue = nullptr;
    QPushButton* btnClearTextArea = nullptr;
    QLineEdit* lbleExpectedHashText = nullptr;
    QPushButton* btnLBL = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox1 = nullptr;

    QGroupBox* FileHashingGroupBox = nullptr;
    QPushButton* btnHashFile = nullptr;
    QLabel* lblDragAndDropNudge = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTimeTaken1 = nullptr;
    QLabel* lblTimeTaken2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* edtFileNameToBeHashed = nullptr;
    QPlainTextEdit* memFileHashField = nullptr;
    QLineEdit* lbleExpectedHash = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox2 = nullptr;

    QPushButton* btnCallDiskHasherModule = nullptr;
    QLabel* lblDiskHashingRunAsAdminWarning = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
};

} // namespace pondmark
