/*
 * Builds the disk hashing window and runs a hash from inside its own event handlers. A scan turns
 * each disk into a line of text, and that text is later parsed back to show the disk's details and
 * to choose what to hash. The run reports through TRunView, which fills the labels and lets the
 * event loop turn, so other handlers can fire while a run is still on the stack. TRunScope and its
 * flag keep those from starting more work, while Stop reaches the run through the shared State and
 * DiskHandle. Once stopped, the window needs a new scan before it hashes again.
 */
#include "disk/frm_disk_hashing_module.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <iostream>

#include "build_config.h"
#include "format/disk_list_line.h"
#include "reports/text_file.h"
#include "runs/disk/disk_hashing_run.h"
#include "runs/disk/disk_schedule.h"
#include "widgets/event_loop.h"
#include "widgets/handler_guard.h"
#include "widgets/qt_text.h"
#include "widgets/widget_factory.h"

namespace pondmark {
namespace {

// The literals are joined at compile time, so PONDMARK_VERSION must itself be a string literal.
constexpr char kCaption[] =
    "Pondmark v" PONDMARK_VERSION " (c) 2025-2026 the Pondmark developers - Disk Hashing Module";
constexpr char kNoValue[] = "...";

// A pair takes two grid columns, the caption in `column` and the value in the next: column 2 puts
// its values in column 3. Returns the value's label, whose text is replaced later.
QLabel* NewCaptionedValue(QGridLayout* layout, int row, int column, const QString& caption, const QString& name,
                          QWidget* parent) {
    layout->addWidget(new QLabel(caption, parent), row, column);
    QLabel* value = NewLabel(name, kNoValue, parent);
    layout->addWidget(value, row, column + 1);
    return value;
}

// A read-only edit for a digest, "..." until a run fills it.
QLineEdit* NewDigestEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(kNoValue, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    SetBold(edit);
    return edit;
}

QDate QDateOf(const platform::LocalDateTime& moment) {
    return QDate(moment.Year, moment.Month, moment.Day);
}

std::chrono::year_month_day DateOf(const QDate& date) {
    return std::chrono::year{date.year()} / date.month() / date.day();
}

} // namespace

// The run's view: the window's figures, its message boxes and its event loop.
class TfrmDiskHashingModule::TRunView final : public TDiskHashingView {
public:
    explicit TRunView(TfrmDiskHashingModule& form) : form_(form) {}

    platform::LocalDateTime Now() override { return form_.now_(); }
    const platform::LocaleSettings& Locale() override { return form_.locale_; }
    // The digest is sent to its edit before ValueLabel is asked, because ValueLabel has no label
    // for it and returns null.
    void Show(TDiskField field, const std::string& text) override {
        if (field == TDiskField::ComputedHash)
            form_.edtComputedHash->setText(ToQString(text));
        else
            form_.ValueLabel(field)->setText(ToQString(text));
    }
    // The window's figures change every ProgressInterval blocks, as Show tells them.
    void BlockHashed(std::int64_t, std::int64_t) override {}
    void ShowMessage(const std::string& text) override { form_.dialogs_.ShowMessage(text); }
    void EnableStop(bool enabled) override { form_.btbStop->setEnabled(enabled); }
    // The qualified name reaches the free function. Without it the call would find this override
    // and recurse without end.
    void LetEventLoopRun() override { pondmark::LetEventLoopRun(); }
    // Holds the caller for `wait` while a nested loop goes on handling events, so a click on Stop
    // or a close of the window is dealt with during the wait. The timer is bound to `loop`, so it
    // cannot fire into it once the loop is gone.
    void WaitOnEventLoop(std::chrono::milliseconds wait) override {
        QEventLoop loop;
        QTimer::singleShot(wait, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    // A plain reference: the window must outlive the run, which is still on the stack while the
    // event loop turns.
    TfrmDiskHashingModule& form_;
};

// While a run or its wait goes on, nothing else may start: no second run, no scan (which would
// empty the list under it) and no save of results that are not complete.
class TfrmDiskHashingModule::TRunScope {
public:
    // The destructor undoes this on each way out of the run, an early return or an exception
    // included, so the controls cannot stay disabled after it.
    explicit TRunScope(TfrmDiskHashingModule& form) : form_(form) { Enable(false); }
    ~TRunScope() { Enable(true); }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    void Enable(bool enabled) {
        // The flag backs up the disabled controls: handlers are public and can be called directly,
        // and ShowReset and closeEvent have no control here to disable.
        form_.runUnderWay_ = !enabled;
        // The Stop button is left out on purpose, as it has to work during a run; the run switches
        // it through EnableStop.
        for (QWidget* control : std::initializer_list<QWidget*>{form_.ListBox1, form_.btnListDisks,
                                                                form_.btnSaveResults, form_.chkMD5, form_.chkSHA256})
            control->setEnabled(enabled);
    }
    TfrmDiskHashingModule& form_;
};

// Creates the controls, lays them out from top to bottom and connects the handlers last. Controls
// are given a parent inside this window, so Qt deletes them with it and the raw pointers kept as
// members own nothing.
TfrmDiskHashingModule::TfrmDiskHashingModule(TDialogService& dialogs, platform::LocaleSettings locale,
                                             std::function<platform::LocalDateTime()> now, TDiskWindowServices services)
    : dialogs_(dialogs), locale_(std::move(locale)), now_(std::move(now)), services_(std::move(services)) {
    setObjectName("frmDiskHashingModule");
    setWindowTitle(kCaption);
    // Hidden or closed, it never keeps the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    SetHint(ListBox1, "Double click your entry to start hashing. \r\n\r\nClick \"Refresh Disk List\" if you need to "
                      "hash another disk");
    // Both filters are needed: Qt delivers mouse events to the list's viewport, but key presses to
    // the list itself. eventFilter tells them apart by the watched object.
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->installEventFilter(this);
    layout->addWidget(ListBox1, 1);
    btnListDisks = NewButton("btnListDisks", "Scan for Disks \\ Refresh Disk List", this);
    layout->addWidget(btnListDisks, 0, Qt::AlignLeft);

    GroupBox1 = new QGroupBox("Status", this);
    GroupBox1->setObjectName("GroupBox1");
    auto* figures = new QGridLayout(GroupBox1);
    lblDiskNameB = NewCaptionedValue(figures, 0, 0, "Disk ID : ", "lblDiskNameB", GroupBox1);
    lblModelB = NewCaptionedValue(figures, 1, 0, "Model :", "lblModelB", GroupBox1);
    lblManufacturerB = NewCaptionedValue(figures, 2, 0, "Manufacturer:", "lblManufacturerB", GroupBox1);
    lblByteCapacityB = NewCaptionedValue(figures, 3, 0, "Byte Capacity : ", "lblByteCapacityB", GroupBox1);
    lblBytesLeftToHashB = NewCaptionedValue(figures, 4, 0, "Bytes left to hash : ", "lblBytesLeftToHashB", GroupBox1);
    lblMediaTypeB = NewCaptionedValue(figures, 5, 0, "Media Type:", "lblMediaTypeB", GroupBox1);
    lblInterfaceB = NewCaptionedValue(figures, 0, 2, "Interface:", "lblInterfaceB", GroupBox1);
    lblSectorsB = NewCaptionedValue(figures, 1, 2, "Sectors:", "lblSectorsB", GroupBox1);
    lblStartTimeB = NewCaptionedValue(figures, 2, 2, "Start Time :", "lblStartTimeB", GroupBox1);
    lblSpeedB = NewCaptionedValue(figures, 3, 2, "Speed:", "lblSpeedB", GroupBox1);
    lblEndTimeB = NewCaptionedValue(figures, 4, 2, "End Time :", "lblEndTimeB", GroupBox1);
    lblTimeTakenB = NewCaptionedValue(figures, 5, 2, "Time Taken:", "lblTimeTakenB", GroupBox1);
    // Columns 1 and 3 hold the values, so they share the spare width while the captions keep their
    // own.
    figures->setColumnStretch(1, 1);
    figures->setColumnStretch(3, 1);
    btbStop = NewButton("btbStop", "S&top!", GroupBox1);
    figures->addWidget(btbStop, 6, 0);
    layout->addWidget(GroupBox1);

    auto* hashRow = new QHBoxLayout;
    Label1 = NewLabel("Label1", "Computed SHA-1 Hash:", this);
    SetBold(Label1);
    edtComputedHash = NewDigestEdit("edtComputedHash", this);
    btnSaveResults = NewButton("btnSaveResults", "Save Results...", this);
    hashRow->addWidget(Label1);
    hashRow->addWidget(edtComputedHash, 1);
    hashRow->addWidget(btnSaveResults);
    layout->addLayout(hashRow);
    // Older records hold MD5, newer ones SHA-256: the same read of the disk gives them beside SHA-1.
    auto* furtherRows = new QGridLayout;
    chkMD5 = NewCheckBox("chkMD5", "Also MD5:", false, this);
    SetHint(chkMD5, "Tick to compute the MD5 of the disk from the same read, beside its SHA-1");
    edtComputedMD5Hash = NewDigestEdit("edtComputedMD5Hash", this);
    chkSHA256 = NewCheckBox("chkSHA256", "Also SHA-256:", false, this);
    SetHint(chkSHA256, "Tick to compute the SHA-256 of the disk from the same read, beside its SHA-1");
    edtComputedSHA256Hash = NewDigestEdit("edtComputedSHA256Hash", this);
    furtherRows->addWidget(chkMD5, 0, 0);
    furtherRows->addWidget(edtComputedMD5Hash, 0, 1);
    furtherRows->addWidget(chkSHA256, 1, 0);
    furtherRows->addWidget(edtComputedSHA256Hash, 1, 1);
    furtherRows->setColumnStretch(1, 1);
    layout->addLayout(furtherRows);

    auto* scheduleRow = new QHBoxLayout;
    Label2 = NewLabel("Label2", "Don't start hashing until:", this);
    scheduleRow->addWidget(Label2);
    auto* dateColumn = new QVBoxLayout;
    Label3 = NewLabel("Label3", "Start At Date:", this);
    // The member now_ is called, not the parameter `now`, which has already been moved from. The
    // date offered is that of the moment the window is built.
    DateEdit1 = new QDateEdit(QDateOf(now_()), this);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->setDisplayFormat("dd/MM/yyyy");
    // The date is picked from the calendar, never typed.
    DateEdit1->setCalendarPopup(true);
    // Only the text field inside the date edit is made read-only, which leaves the calendar popup
    // usable.
    DateEdit1->findChild<QLineEdit*>()->setReadOnly(true);
    SetHint(DateEdit1, "This timer only takes effect IF YOU ALSO\r\n SPECIFY A 24hr START TIME --->");
    Label3->setBuddy(DateEdit1);
    dateColumn->addWidget(Label3);
    dateColumn->addWidget(DateEdit1);
    scheduleRow->addLayout(dateColumn);
    auto* timeColumn = new QVBoxLayout;
    lbledtStartAtTime =
        NewLabelledEdit("lbledtStartAtTime", "Start At Time:", ToQString(kNoStartTime), timeColumn, this);
    // Five characters are just what a time such as 18:25 takes.
    lbledtStartAtTime->setMaxLength(5);
    lbledtStartAtTime->setMaximumWidth(lbledtStartAtTime->fontMetrics().horizontalAdvance("HH:MM") * 3);
    // The caption is looked up by object name, the edit's name with "Label" added, so a renamed
    // edit needs this string changed too.
    SetHint(findChild<QLabel*>("lbledtStartAtTimeLabel"),
            "Enter 4-digit start time. For example: \r\n18:25 or 02:35 or 19:55 or 23:00");
    scheduleRow->addLayout(timeColumn);
    scheduleRow->addStretch();
    layout->addLayout(scheduleRow);

    StatusBar1 = NewStatusBar("StatusBar1", layout, this);

    connect(btnListDisks, &QPushButton::clicked, this,
            Guarded(dialogs_, this, &TfrmDiskHashingModule::btnListDisksClick));
    // A disk chosen by a click or by the arrow keys shows what its line says.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this,
            Guarded(dialogs_, this, &TfrmDiskHashingModule::ListBox1Click));
    connect(btbStop, &QPushButton::clicked, this, Guarded(dialogs_, this, &TfrmDiskHashingModule::btbStopClick));
    connect(btnSaveResults, &QPushButton::clicked, this,
            Guarded(dialogs_, this, &TfrmDiskHashingModule::btnSaveResultsClick));
    // Puts the window's middle on the middle of the primary screen. At 900 by 600 on a 1920 by
    // 1080 screen that starts at 0, 0, the centres are 959, 539 and 449, 299, so the top left
    // corner goes to 510, 240.
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
}

TfrmDiskHashingModule::~TfrmDiskHashingModule() = default;

// Returns null for ComputedHash, so a caller must deal with that field first, as TRunView::Show
// does. The switch has no default, which lets a compiler that checks enum switches point out a new
// field without a label.
QLabel* TfrmDiskHashingModule::ValueLabel(TDiskField field) const {
    switch (field) {
    case TDiskField::DiskName:
        return lblDiskNameB;
    case TDiskField::ByteCapacity:
        return lblByteCapacityB;
    case TDiskField::BytesLeftToHash:
        return lblBytesLeftToHashB;
    case TDiskField::Sectors:
        return lblSectorsB;
    case TDiskField::StartTime:
        return lblStartTimeB;
    case TDiskField::Speed:
        return lblSpeedB;
    case TDiskField::EndTime:
        return lblEndTimeB;
    case TDiskField::TimeTaken:
        return lblTimeTakenB;
    case TDiskField::ComputedHash:
        break;
    }
    return nullptr;
}

// Empties the list as well as the figures, and takes back the start time, so a schedule has to be
// entered again after a scan. The date picked and the boxes ticked stay as they are.
void TfrmDiskHashingModule::ResetFigures() {
    lbledtStartAtTime->setText(ToQString(kNoStartTime));
    ListBox1->clear();
    for (QLabel* label : {lblSpeedB, lblDiskNameB, lblByteCapacityB, lblBytesLeftToHashB, lblStartTimeB, lblEndTimeB,
                          lblModelB, lblMediaTypeB, lblInterfaceB, lblSectorsB, lblTimeTakenB, lblManufacturerB})
        label->setText(kNoValue);
    edtComputedHash->setText(kNoValue);
    edtComputedMD5Hash->setText(kNoValue);
    edtComputedSHA256Hash->setText(kNoValue);
}

// Read after any scheduled wait, yet it gives the choice made at the double click, since TRunScope
// keeps both boxes disabled from then on.
THashAlgorithms TfrmDiskHashingModule::FurtherAlgorithms() const {
    THashAlgorithms further;
    if (chkMD5->isChecked())
        further.Add(HashAlgorithm::MD5);
    if (chkSHA256->isChecked())
        further.Add(HashAlgorithm::SHA256);
    return further;
}

void TfrmDiskHashingModule::ShowFurtherHashes(const TDiskHashingOutcome& outcome) {
    for (auto [algorithm, edit] :
         {std::pair{HashAlgorithm::MD5, edtComputedMD5Hash}, std::pair{HashAlgorithm::SHA256, edtComputedSHA256Hash}}) {
        // Cleared first, so that a digest from an earlier run does not stay beside the new SHA-1.
        // If the outcome holds only SHA-256, the MD5 edit goes back to "...".
        edit->setText(kNoValue);
        for (const TAlgorithmDigest& hash : outcome.FurtherHashes)
            if (hash.Algorithm == algorithm)
                edit->setText(ToQString(hash.Text));
    }
}

void TfrmDiskHashingModule::ShowReset() {
    if (!RunUnderWay())
        ResetFigures();
    show();
    raise();
    activateWindow();
}

void TfrmDiskHashingModule::btnListDisksClick() {
    if (RunUnderWay())
        return;
    // This is what lifts an earlier stop: until it is cleared here, ListBox1DblClick refuses to
    // start.
    State.StopFlag = false;
    ResetFigures();
    StatusBar1->clearMessage();
    try {
        GetWin32_DiskDriveInfo();
    } catch (const std::exception& error) {
        // The disks listed until then stay listed.
        const std::string line = DiskListingErrorLine(error);
        std::cout << line << std::endl;
        StatusBar1->showMessage(ToQString(line));
    }
}

void TfrmDiskHashingModule::GetWin32_DiskDriveInfo() {
    platform::ListDiskDrives(services_.SysBlockRoot, [this](const platform::TDiskDrive& disk) {
        // After a scan this names the last disk listed, until a selection or a run sets it again.
        DiskDeviceID = disk.DeviceID;
        // The text is all the window keeps of a disk. ListBox1Click and ListBox1DblClick read the
        // details back out of it, so the line's format and the functions that parse it must change
        // together.
        ListBox1->addItem(ToQString(DiskListLine(disk, locale_.DecimalSeparator)));
    });
}

void TfrmDiskHashingModule::ListBox1Click() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // A selection can also change to nothing, and then the labels keep their text. During a run
    // they belong to the disk being hashed.
    if (RunUnderWay() || selected.isEmpty())
        return;
    const std::string line = ToUtf8(selected.front()->text());
    DiskDeviceID = getDiskID(line);
    lblDiskNameB->setText(ToQString(DiskDeviceID));
    lblModelB->setText(ToQString(getModelNo(line)));
    lblManufacturerB->setText(ToQString(getManufacturer(line)));
    lblMediaTypeB->setText(ToQString(getMediaType(line)));
    lblInterfaceB->setText(ToQString(getInterfaceType(line)));
    // The line is not used for a sector count; the run can put one here through
    // TDiskField::Sectors.
    lblSectorsB->setText("Not yet computed");
}

// Returns only when the wait and the hashing are over. The calls nest inside the event that
// started them, with the view turning the event loop meanwhile.
void TfrmDiskHashingModule::ListBox1DblClick() {
    if (RunUnderWay())
        return;
    // A stop holds until the next scan: a double click meanwhile starts nothing, and says why.
    if (State.StopFlag) {
        dialogs_.ShowMessage("Hashing was stopped: click \"" + ToUtf8(btnListDisks->text()) +
                             "\" before hashing a disk again.");
        return;
    }
    // Taken after the checks above, so a refused double click leaves the controls alone. From here
    // on, leaving the handler in whatever way enables them again.
    const TRunScope busy(*this);
    // The list cannot change during the run, so the line chosen now is the one hashed.
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    const std::string line = selected.isEmpty() ? std::string() : ToUtf8(selected.front()->text());
    TRunView view(*this);
    // The schedule comes first in the condition, so it is gone through even with no disk selected.
    // A false result or an empty selection ends the handler before a device is made.
    if (!AwaitSchedule({ToUtf8(lbledtStartAtTime->text()), DateOf(DateEdit1->date())}, State, view) ||
        selected.isEmpty())
        return;
    const TDiskChoice choice = DiskChoiceOf(line);
    DiskDeviceID = choice.DiskDeviceID;
    // Kept apart from DiskDeviceID, which follows the selection. Hash one disk, then click
    // another: DiskDeviceID names the second, while the results to save are still those of the
    // first.
    resultsDeviceID_ = DiskDeviceID;
    // A member and not a local, so that btbStopClick, called from the event loop in the middle of
    // HashDisk, can close the device. It stays until the next run replaces it.
    DiskHandle = services_.NewDevice();
    // The other figures arrive through the view while the run goes on; the further digests are
    // taken from its outcome, once it has returned.
    ShowFurtherHashes(HashDisk(choice, State, *DiskHandle, view, FurtherAlgorithms()));
}

// Only signals the run, which is further down the same stack and goes on when this handler
// returns. The flag is set first, so it stands even if Close throws.
void TfrmDiskHashingModule::btbStopClick() {
    State.StopFlag = true;
    // While the first run still waits for its start time, no device has been made.
    if (DiskHandle)
        DiskHandle->Close();
    edtComputedHash->setText(ToQString(kAbortedByUser));
}

void TfrmDiskHashingModule::btnSaveResultsClick() {
    if (RunUnderWay())
        return;
    if (!State.ResultsList) {
        dialogs_.ShowMessage("There are no results to save: hash a disk first.");
        return;
    }
    PrepareSaveDialog(SaveResultsDialog, "Save Results", "", "");
    if (!dialogs_.ExecuteSave(SaveResultsDialog))
        return;
    // An empty refusal means the file may be written; otherwise the text says why not. The check
    // is made against the disk that was hashed, not the one now selected. A refusal ends the
    // handler, so another file is chosen by clicking the button again.
    if (const std::string refusal = ResultsFileRefusal(SaveResultsDialog.FileName, resultsDeviceID_);
        !refusal.empty()) {
        dialogs_.ShowMessage(refusal + ": choose another file.");
        return;
    }
    // The results stay, to be saved elsewhere too, for as long as their digest is shown.
    SaveTextFile(SaveResultsDialog.FileName, ResultsText(*State.ResultsList));
}

// A double click is acted on and still passed to the list, while the keys handled here are kept
// from it. The handler runs the whole hash, so this filter returns only after the run has ended.
bool TfrmDiskHashingModule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        RunGuarded(dialogs_, [this] { ListBox1DblClick(); });
    // From the keyboard, Enter and Space on the disk chosen do what a double click does.
    if (watched == ListBox1 && event->type() == QEvent::KeyPress && !ListBox1->selectedItems().isEmpty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            RunGuarded(dialogs_, [this] { ListBox1DblClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// When this returns, a run may still be on the stack, so the window must only be hidden by the
// close, not destroyed. Stopping this way also leaves StopFlag set, so a scan is needed before the
// next run.
void TfrmDiskHashingModule::closeEvent(QCloseEvent* event) {
    // The run ends at its next block, or its wait at its next step; the window hides meanwhile.
    if (RunUnderWay())
        RunGuarded(dialogs_, [this] { btbStopClick(); });
    event->accept();
}

} // namespace pondmark
