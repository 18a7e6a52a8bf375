#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "disk/disk_window_services.h"
#include "hash/hash_algorithms.h"
#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "runs/disk/disk_hashing_run.h"
#include "runs/disk/disk_hashing_view.h"
#include "widgets/dialog_service.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace pondmark {

// The disk hashing window: the disks the system has, one line each, and the run that hashes the
// one double clicked, at once or at a scheduled time. Closing it only hides it; closing it
// during a run stops the run.
class TfrmDiskHashingModule : public QWidget {
    Q_OBJECT
public:
    TfrmDiskHashingModule(TDialogService& dialogs, platform::LocaleSettings locale,
                          std::function<platform::LocalDateTime()> now, TDiskWindowServices services);
    ~TfrmDiskHashingModule() override;

    // The Disks page's button: the list emptied and the figures reset, then the window brought to
    // the front. A run under way keeps its list and figures.
    void ShowReset();

    // Handlers, named after their controls and events.
    void btnListDisksClick();
    void ListBox1Click();
    void ListBox1DblClick();
    void btbStopClick();
    void btnSaveResultsClick();

    // The device path of the selected disk.
    std::string DiskDeviceID;
    // StopFlag, ProgressInterval and ResultsList.
    TDiskHashingState State;

    // From a double click to the end of its run, a wait for a scheduled start included.
    bool RunUnderWay() const { return runUnderWay_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class TRunView;
    class TRunScope;
    void ResetFigures();
    // Appends a line for each disk the system lists (the name is Windows', whose disk class this
    // reads there); raises on a failure, with the lines added until then kept.
    void GetWin32_DiskDriveInfo();
    // The label that shows `field`; the digest has an edit of its own.
    QLabel* ValueLabel(TDiskField field) const;
    // The digests ticked to be hashed beside SHA-1.
    THashAlgorithms FurtherAlgorithms() const;
    // Each ticked digest's edit shows what the run made of it; the others show none.
    void ShowFurtherHashes(const TDiskHashingOutcome& outcome);

    TDialogService& dialogs_;
    const platform::LocaleSettings locale_;
    // The disk the results are of: the results are never saved over it, nor over its image.
    std::string resultsDeviceID_;
    const std::function<platform::LocalDateTime()> now_;
    const TDiskWindowServices services_;
    bool runUnderWay_ = false;
    // The device a run has open; Stop closes it.
    std::unique_ptr<platform::TDiskDevice> DiskHandle;
    TFileDialog SaveResultsDialog;

    QListWidget* ListBox1 = nullptr;
    QPushButton* btnListDisks = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* btbStop = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edtComputedHash = nullptr;
    QPushButton* btnSaveResults = nullptr;
    // Digests hashed beside SHA-1 from the same read, and what the run made of them.
    QCheckBox* chkMD5 = nullptr;
    QLineEdit* edtComputedMD5Hash = nullptr;
    QCheckBox* chkSHA256 = nullptr;
    QLineEdit* edtComputedSHA256Hash = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QDateEdit* DateEdit1 = nullptr;
    QLineEdit* lbledtStartAtTime = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    QLabel* lblDiskNameB = nullptr;
    QLabel* lblModelB = nullptr;
    QLabel* lblManufacturerB = nullptr;
    QLabel* lblByteCapacityB = nullptr;
    QLabel* lblBytesLeftToHashB = nullptr;
    QLabel* lblMediaTypeB = nullptr;
    QLabel* lblInterfaceB = nullptr;
    QLabel* lblSectorsB = nullptr;
    QLabel* lblStartTimeB = nullptr;
    QLabel* lblSpeedB = nullptr;
    QLabel* lblEndTimeB = nullptr;
    QLabel* lblTimeTakenB = nullptr;
};

} // namespace pondmark
