// The disk window as a user drives it: the disk list from a sysfs tree, a run on a scripted
// disk, Stop, a scheduled start, the saved results, and what is refused during a run.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <sstream>

#include "disk/frm_disk_hashing_module.h"
#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "runs/disk/local_moment.h"
#include "support/file_bytes.h"
#include "support/scripted_disk.h"
#include "support/sysfs_fixture.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// Runs the disk window in-process with simulated clicks and keys, over a temporary sysfs tree and
// in-memory disks instead of real devices. A test builds a TDiskGui, whose service hooks swap in
// the tree, the disk factory and, if given, the clock; it then opens the window, scans and double
// clicks a row. That double click returns when the run has ended, so the checks after it see the
// final labels, while anything meant for the middle of a run has to be queued on the event loop
// beforehand. Each run reads its own copy of Script, kept in Made for inspection.
const char* const kValueLabels[] = {"lblDiskNameB",        "lblModelB",     "lblManufacturerB", "lblByteCapacityB",
                                    "lblBytesLeftToHashB", "lblMediaTypeB", "lblInterfaceB",    "lblSectorsB",
                                    "lblStartTimeB",       "lblSpeedB",     "lblEndTimeB",      "lblTimeTakenB"};

// A scripted disk that outlives the window's hold on it, so that the test can look at it after
// the next run has replaced it.
class TKeptDisk final : public platform::TDiskDevice {
public:
    // Shares ownership with TDiskGui::Made. The calls are forwarded unchanged, so the record of
    // calls and reads builds up in the shared disk and survives this wrapper.
    explicit TKeptDisk(std::shared_ptr<TScriptedDisk> disk) : disk_(std::move(disk)) {}
    bool Open(const std::filesystem::path& device, platform::TDiskOpenError& error,
              const platform::TWhileOpening& whileWaiting) override {
        return disk_->Open(device, error, whileWaiting);
    }
    std::optional<std::int64_t> LengthInBytes() override { return disk_->LengthInBytes(); }
    void SeekToStart() override { disk_->SeekToStart(); }
    std::int64_t ReadBlock(std::span<std::uint8_t> into) override { return disk_->ReadBlock(into); }
    void Close() override { disk_->Close(); }

private:
    std::shared_ptr<TScriptedDisk> disk_;
};

// The program's windows over a sysfs tree of every kind of disk, and scripted disks made from
// `Script` for each run.
struct TDiskGui {
    // An empty clock leaves the fixture's own in place, which shows 20-12-26 09.05.07 in the tests
    // below.
    explicit TDiskGui(std::function<platform::LocalDateTime()> clock = {}) : Clock(std::move(clock)) {}

    TempFolder Sys;
    std::filesystem::path SysBlock = MakeSysBlock(Sys.Path(), DisksOfEveryKind());
    // Copied into a device when the window asks for one, so a test must change it before the
    // double click; a later change reaches only the runs that follow.
    TScriptedDisk Script{"abc"};
    std::vector<std::shared_ptr<TScriptedDisk>> Made;
    std::function<platform::LocalDateTime()> Clock;
    // Declared last on purpose: its setup reads SysBlock and Clock, which must be built by then,
    // and it is destroyed first, so the windows and their disk factory are gone before Made and
    // Script.
    TGuiFixture Gui{[this](TMainFormServices& services) {
        services.Disks.SysBlockRoot = SysBlock;
        services.Disks.NewDevice = [this] {
            // The copy goes into Made first and the window gets a wrapper around the same object,
            // so Made[0] is the disk of the first run.
            Made.push_back(std::make_shared<TScriptedDisk>(Script));
            return std::make_unique<TKeptDisk>(Made.back());
        };
        if (Clock)
            services.Now = Clock;
    }};

    TfrmDiskHashingModule& Window() { return *Gui.Windows.frmDiskHashingModule; }
    // Searches the disk window only. A wrong name or control type throws with the name in the
    // message, rather than handing a null pointer to the test.
    template <typename Control> Control* Find(const QString& name) {
        auto* control = Window().findChild<Control*>(name);
        if (control == nullptr)
            throw std::runtime_error("no control named " + name.toStdString());
        return control;
    }
    QString Text(const char* label) { return Find<QLabel>(label)->text(); }
    QString Hash() { return Find<QLineEdit>("edtComputedHash")->text(); }
    QListWidget* List() { return Find<QListWidget>("ListBox1"); }
    // The runs that opened their disk.
    std::size_t Opened() const {
        // Goes by recorded calls and not by the size of Made, because a device that was made but
        // never opened must not count as a run.
        return std::size_t(
            std::count_if(Made.begin(), Made.end(), [](const auto& disk) { return !disk->Calls.empty(); }));
    }

    // This button sits in the main window, so it is looked up through the fixture and not through
    // Find above.
    void Open() { QTest::mouseClick(Gui.Find<QPushButton>("btnCallDiskHasherModule"), Qt::LeftButton); }
    void Scan() { QTest::mouseClick(Find<QPushButton>("btnListDisks"), Qt::LeftButton); }
    // The point is in viewport coordinates, which is why the mouse events below go to the viewport
    // and not to the list itself. The row must exist, so a scan has to come first.
    QPoint Place(int row) { return List()->visualItemRect(List()->item(row)).center(); }
    void Click(int row) { QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, Place(row)); }
    // A press and a release, then the double click.
    void DoubleClick(int row) {
        // A desktop delivers an ordinary click ahead of a double click, so the row is already
        // chosen and its fields shown when the run starts.
        Click(row);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, Place(row));
    }
    void Stop() { QTest::mouseClick(Find<QPushButton>("btbStop"), Qt::LeftButton); }
    // Does `act` in the event loop's turn after the first block, as a user acting during a run.
    void DuringTheRun(std::function<void()> act) {
        // The zero timer puts `act` off until the run next returns to the event loop; called
        // straight from the hook, it would run inside the read. The hook stays in Script, so a
        // test that goes on to further runs replaces it first.
        Script.BeforeRead = [act](int read) {
            if (read == 0)
                QTimer::singleShot(0, act);
        };
    }
};

// Rows count from 0 in the order the scan lists them: loop0, nvme0n1, sda, sdb, vda.
constexpr int kSdaRow = 2;
// Of PatternBytes(3 × 65,536), by Python's hashlib.
constexpr char kThreeBlocksSha1[] = "C1E55619B302F535A3EBED2A59B4D1D3ECAD38E9";

} // namespace

// Qt Test runs each private slot as a test on its own, and a slot ending in _data supplies the
// rows for the test it is named after. Every test builds a fresh TDiskGui, so no state passes
// between them.
class DiskWindowTest : public QObject {
    Q_OBJECT
private slots:
    void StartsWithItsControlsAndTexts() {
        TDiskGui gui;
        QVERIFY(gui.Window().windowTitle().startsWith("Pondmark v"));
        QVERIFY(gui.Window().windowTitle().endsWith(" - Disk Hashing Module"));
        QCOMPARE(gui.Find<QPushButton>("btnListDisks")->text(), QString("Scan for Disks \\ Refresh Disk List"));
        QCOMPARE(gui.List()->toolTip(), QString("Double click your entry to start hashing. \n\nClick \"Refresh Disk "
                                                "List\" if you need to hash another disk"));
        QCOMPARE(gui.Find<QGroupBox>("GroupBox1")->title(), QString("Status"));
        QCOMPARE(gui.Find<QPushButton>("btbStop")->text(), QString("S&top!"));
        QCOMPARE(gui.Text("Label1"), QString("Computed SHA-1 Hash:"));
        QCOMPARE(gui.Find<QPushButton>("btnSaveResults")->text(), QString("Save Results..."));
        QCOMPARE(gui.Text("Label2"), QString("Don't start hashing until:"));
        QCOMPARE(gui.Text("Label3"), QString("Start At Date:"));
        QCOMPARE(gui.Hash(), QString("..."));
        // The twelve value labels share the placeholder \"...\", which later tests use as the sign
        // that a value was not filled in.
        for (const char* label : kValueLabels)
            QCOMPARE(gui.Text(label), QString("..."));
        auto* date = gui.Find<QDateEdit>("DateEdit1");
        // The same day as the fixture's clock shows, so a time typed alone means a time on that
        // day.
        QCOMPARE(date->date(), QDate(2026, 12, 20));
        QCOMPARE(date->displayFormat(), QString("dd/MM/yyyy"));
        QVERIFY(date->calendarPopup());
        QCOMPARE(date->toolTip(), QString("This timer only takes effect IF YOU ALSO\n SPECIFY A 24hr START TIME --->"));
        auto* time = gui.Find<QLineEdit>("lbledtStartAtTime");
        // The untouched text stands for no schedule: runs in the other tests start at once while
        // it is there.
        QCOMPARE(time->text(), QString("HH:MM"));
        QCOMPARE(time->maxLength(), 5);
        QCOMPARE(gui.Text("lbledtStartAtTimeLabel"), QString("Start At Time:"));
        QCOMPARE(gui.Find<QLabel>("lbledtStartAtTimeLabel")->toolTip(),
                 QString("Enter 4-digit start time. For example: \n18:25 or 02:35 or 19:55 or 23:00"));
        QCOMPARE(gui.List()->count(), 0);
    }

    void TheDisksPageResetsTheWindowEachTimeItShowsIt() {
        TDiskGui gui;
        gui.Open();
        QVERIFY(gui.Window().isVisible());
        gui.Scan();
        gui.Click(kSdaRow);
        // The list, the labels and this field are all given something to lose before the window is
        // opened again.
        gui.Find<QLineEdit>("lbledtStartAtTime")->setText("10.00");
        gui.Window().State.StopFlag = true;
        gui.Open();
        QCOMPARE(gui.List()->count(), 0);
        QCOMPARE(gui.Text("lblDiskNameB"), QString("..."));
        QCOMPARE(gui.Find<QLineEdit>("lbledtStartAtTime")->text(), QString("HH:MM"));
        // Opening the page resets what is shown but not a stop; only a scan lifts that, as the
        // Stop test below checks.
        QVERIFY(gui.Window().State.StopFlag);
    }

    void AScanListsEveryDiskAndAClickShowsTheFieldsOfItsLine() {
        TDiskGui gui;
        gui.Open();
        gui.Scan();
        QStringList lines;
        for (int row = 0; row < gui.List()->count(); ++row)
            lines << gui.List()->item(row)->text();
        QCOMPARE(lines, (QStringList{
                            "ID /dev/loop0  [1024 KiB] [Model: ] [# Partitions: 0] [Manufacturer: ] [Type of Media: "
                            "Fixed hard disk media] [Interface: Loop] ",
                            "ID /dev/nvme0n1  [476.94 GiB] [Model: WD [Blue] SN570] [# Partitions: 2] [Manufacturer: ] "
                            "[Type of Media: Fixed hard disk media] [Interface: NVMe] ",
                            "ID /dev/sda  [1.82 TiB] [Model: Samsung SSD 860] [# Partitions: 3] [Manufacturer: ATA] "
                            "[Type of Media: Fixed hard disk media] [Interface: IDE] ",
                            "ID /dev/sdb  [14.32 GiB] [Model: ] [# Partitions: 1] [Manufacturer: SanDisk] [Type of "
                            "Media: Removable Media] [Interface: USB] ",
                            "ID /dev/vda  [ bytes] [Model: ] [# Partitions: 0] [Manufacturer: 0x1af4] [Type of Media: "
                            "Fixed hard disk media] [Interface: VirtIO] ",
                        }));
        // Before any click the ID is that of the last disk listed, and it has no trailing space.
        QCOMPARE(gui.Window().DiskDeviceID, std::string("/dev/vda"));
        gui.Click(1);
        // After a click the ID is taken from the line's text and keeps one of the two spaces
        // before the size, so comparisons on it must include the space.
        QCOMPARE(gui.Window().DiskDeviceID, std::string("/dev/nvme0n1 "));
        QCOMPARE(gui.Text("lblDiskNameB"), QString("/dev/nvme0n1 "));
        // The bracket inside the model name ends the shown field early: [Model: WD [Blue] SN570]
        // gives \"[Model: WD\". The fields after it still come out whole.
        QCOMPARE(gui.Text("lblModelB"), QString("[Model: WD"));
        QCOMPARE(gui.Text("lblManufacturerB"), QString("[Manufacturer: ]"));
        QCOMPARE(gui.Text("lblMediaTypeB"), QString("[Type of Media: Fixed hard disk media]"));
        QCOMPARE(gui.Text("lblInterfaceB"), QString("[Interface: NVMe]"));
        QCOMPARE(gui.Text("lblSectorsB"), QString("Not yet computed"));
        // The line already carries a size, but the capacity label waits for a run to measure the
        // disk.
        QCOMPARE(gui.Text("lblByteCapacityB"), QString("..."));
        // A second scan lists no disk twice.
        gui.Scan();
        QCOMPARE(gui.List()->count(), 5);
    }

    void TheKeyboardChoosesADiskAndStartsItsRun_data() {
        QTest::addColumn<int>("key");
        // Qt gives the main Enter key and the keypad's different codes, so each needs its own row.
        // The cast matches the int column, whose type QFETCH has to name exactly.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void TheKeyboardChoosesADiskAndStartsItsRun() {
        QFETCH(int, key);
        TDiskGui gui;
        gui.Open();
        gui.Scan();
        gui.List()->setFocus();
        // Down to the third line: each step shows the line the arrow chose, as a click does.
        QTest::keyClick(gui.List(), Qt::Key_Down);
        // With no row chosen yet, the first Down lands on row 0 and the second on row 1, the NVMe
        // disk; the third reaches row 2, sda.
        QTest::keyClick(gui.List(), Qt::Key_Down);
        QCOMPARE(gui.Text("lblDiskNameB"), QString("/dev/nvme0n1 "));
        QTest::keyClick(gui.List(), Qt::Key_Down);
        QCOMPARE(gui.Text("lblDiskNameB"), QString("/dev/sda "));
        QCOMPARE(gui.Text("lblModelB"), QString("[Model: Samsung SSD 860]"));
        QCOMPARE(gui.Text("lblSectorsB"), QString("Not yet computed"));
        QTest::keyClick(gui.List(), Qt::Key(key));
        // Exactly one: a key that both activates the line and is handled separately must not start
        // two runs.
        QCOMPARE(gui.Opened(), std::size_t{1});
        QCOMPARE(gui.Window().DiskDeviceID, std::string("/dev/sda "));
        QVERIFY(gui.Hash() != "...");
    }

    // In the status line, and as the one diagnostic line on standard output.
    void AListingErrorIsToldInTheStatusLine() {
        TDiskGui gui;
        // With its root folder gone the scan fails with system error 2, the code quoted in the
        // expected line.
        std::filesystem::remove_all(gui.SysBlock);
        gui.Open();
        std::ostringstream out;
        std::streambuf* const standardOutput = std::cout.rdbuf(out.rdbuf());
        gui.Scan();
        // Put back before the first check, because a failing QCOMPARE returns at once and would
        // leave std::cout writing to a destroyed buffer.
        std::cout.rdbuf(standardOutput);
        const std::string line =
            "EOSError:System error, (OS Code 2): No such file or directory: \"" + PathText(gui.SysBlock) + "\"";
        QCOMPARE(gui.List()->count(), 0);
        QCOMPARE(gui.Find<QStatusBar>("StatusBar1")->currentMessage(), QString::fromStdString(line));
        QCOMPARE(out.str(), line + "\n");
        // A failed listing is told without an error box, unlike a disk that cannot be opened.
        QVERIFY(gui.Gui.Dialogs.Errors.empty());
    }

    void ADoubleClickHashesTheDiskAndSaveWritesItsResults() {
        TDiskGui gui;
        TempFolder out;
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Made.size(), std::size_t(1));
        // The device is opened by its bare path, although the label and DiskDeviceID carry a
        // trailing space.
        QCOMPARE(gui.Made[0]->Calls.front(), std::string("open /dev/sda"));
        // The published SHA-1 of \"abc\", the script's default content.
        QCOMPARE(gui.Hash(), QString("A9993E364706816ABA3E25717850C26C9CD0D89D"));
        QCOMPARE(gui.Text("lblDiskNameB"), QString("/dev/sda "));
        // Three bytes do not fill one sector, so the whole-sector count is 0.
        QCOMPARE(gui.Text("lblSectorsB"), QString("0"));
        QCOMPARE(gui.Text("lblByteCapacityB"), QString("3 bytes, 3 bytes"));
        QCOMPARE(gui.Text("lblBytesLeftToHashB"), QString("0"));
        QCOMPARE(gui.Text("lblStartTimeB"), QString("20-12-26 09.05.07"));
        QCOMPARE(gui.Text("lblEndTimeB"), QString("20-12-26 09.05.07"));
        QCOMPARE(gui.Text("lblTimeTakenB"), QString("0 hrs, 0 min, 0 sec"));
        // Start and end fall on the same second here, and with no time elapsed the speed keeps its
        // placeholder.
        QCOMPARE(gui.Text("lblSpeedB"), QString("..."));
        // The controls are back in their idle state: nothing to stop, and the list open for the
        // next disk.
        QVERIFY(!gui.Find<QPushButton>("btbStop")->isEnabled());
        QVERIFY(gui.List()->isEnabled());

        const auto saved = out.Path() / "results.txt";
        // Answers for the save dialog are queued and used in order, so one has to be waiting
        // before each click on the button.
        gui.Gui.Dialogs.SaveAnswers.push_back(PathText(saved));
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveResults"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(gui.Gui.Dialogs.SaveRequests.at(0).Filter), QString());
        QCOMPARE(QString::fromStdString(gui.Gui.Dialogs.SaveRequests.at(0).DefaultExt), QString());
        // Compared as raw bytes, so the CR LF line ends, the space after the disk ID and the one
        // before the comma in the size are all part of the format.
        QCOMPARE(FileBytes(saved), std::string("Disk ID: /dev/sda \r\n"
                                               "Model Number: [Model: Samsung SSD 860]\r\n"
                                               "Disk Size: 3 bytes , 3 bytes.\r\n"
                                               "Started at: 20-12-26 09.05.07\r\n"
                                               "Computed Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\r\n"
                                               "Hash computed at: 20-12-26 09.05.07\r\n"
                                               "Time taken: 0 hrs, 0 min, 0 sec\r\n"));
        // While their digest is shown, the results can be saved again, elsewhere too.
        const auto again = out.Path() / "again.txt";
        gui.Gui.Dialogs.SaveAnswers.push_back(PathText(again));
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveResults"), Qt::LeftButton);
        QCOMPARE(gui.Gui.Dialogs.SaveRequests.size(), std::size_t(2));
        QCOMPARE(FileBytes(again), FileBytes(saved));
        QVERIFY(gui.Gui.Dialogs.Messages.empty());
    }

    // Older records hold MD5, newer ones SHA-256: ticked, the same read gives them beside SHA-1, and
    // the results carry a line for each; unticked, the seven lines as ever.
    void TickedDigestsBesideSha1AreShownAndSaved() {
        TDiskGui gui;
        TempFolder out;
        gui.Open();
        auto* md5 = gui.Find<QCheckBox>("chkMD5");
        auto* sha256 = gui.Find<QCheckBox>("chkSHA256");
        QCOMPARE(md5->text(), QString("Also MD5:"));
        QCOMPARE(sha256->text(), QString("Also SHA-256:"));
        QVERIFY(!md5->isChecked() && !sha256->isChecked());
        gui.Scan();
        QTest::mouseClick(sha256, Qt::LeftButton);
        QVERIFY(sha256->isChecked());
        // Starts as true so that the test fails if the callback never runs.
        bool tickableDuringTheRun = true;
        gui.DuringTheRun([&] { tickableDuringTheRun = md5->isEnabled() || sha256->isEnabled(); });
        gui.DoubleClick(kSdaRow);
        QVERIFY(!tickableDuringTheRun);
        QVERIFY(md5->isEnabled() && sha256->isEnabled());
        QCOMPARE(gui.Hash(), QString("A9993E364706816ABA3E25717850C26C9CD0D89D"));
        QCOMPARE(gui.Find<QLineEdit>("edtComputedSHA256Hash")->text(),
                 QString("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
        // An unticked digest stays at its placeholder even though the same read could have fed it.
        QCOMPARE(gui.Find<QLineEdit>("edtComputedMD5Hash")->text(), QString("..."));
        const auto ticked = out.Path() / "ticked.txt";
        gui.Gui.Dialogs.SaveAnswers.push_back(ticked.string());
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveResults"), Qt::LeftButton);
        // The extra digest has its own line between the SHA-1 line and the end time; the other
        // seven lines keep their text and order.
        QCOMPARE(FileBytes(ticked), std::string("Disk ID: /dev/sda \r\n"
                                                "Model Number: [Model: Samsung SSD 860]\r\n"
                                                "Disk Size: 3 bytes , 3 bytes.\r\n"
                                                "Started at: 20-12-26 09.05.07\r\n"
                                                "Computed Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\r\n"
                                                "Computed SHA-256 Hash: "
                                                "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\r\n"
                                                "Hash computed at: 20-12-26 09.05.07\r\n"
                                                "Time taken: 0 hrs, 0 min, 0 sec\r\n"));

        QTest::mouseClick(sha256, Qt::LeftButton);
        QTest::mouseClick(md5, Qt::LeftButton);
        // Drops the callback of the first run, which would otherwise be queued again by each later
        // one.
        gui.Script.BeforeRead = [](int) {};
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Find<QLineEdit>("edtComputedMD5Hash")->text(), QString("900150983CD24FB0D6963F7D28E17F72"));
        // A new run clears the digest left by the one before, so a stale SHA-256 value cannot
        // stand beside another read's SHA-1.
        QCOMPARE(gui.Find<QLineEdit>("edtComputedSHA256Hash")->text(), QString("..."));
        QTest::mouseClick(md5, Qt::LeftButton);
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Find<QLineEdit>("edtComputedMD5Hash")->text(), QString("..."));
        const auto unticked = out.Path() / "unticked.txt";
        gui.Gui.Dialogs.SaveAnswers.push_back(unticked.string());
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveResults"), Qt::LeftButton);
        const std::string seven = FileBytes(unticked);
        // Every line ends in CR LF, so counting line feeds counts lines; an extra digest line
        // would make it eight.
        QCOMPARE(std::count(seven.begin(), seven.end(), '\n'), std::ptrdiff_t(7));
        QVERIFY(seven.find("\r\nComputed Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\r\nHash computed at: ") !=
                std::string::npos);
    }

    void SaveBeforeAnyRunSaysThereIsNothingToSave() {
        TDiskGui gui;
        gui.Open();
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveResults"), Qt::LeftButton);
        // The refusal comes before the dialog, so the user is not asked for a file name in vain.
        QVERIFY(gui.Gui.Dialogs.SaveRequests.empty());
        QCOMPARE(gui.Gui.Dialogs.Messages,
                 std::vector<std::string>{"There are no results to save: hash a disk first."});
    }

    void ResultsThatCouldNotBeSavedStayToBeSavedElsewhere() {
        TDiskGui gui;
        TempFolder out;
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        // Three answers for three clicks: a cancelled dialog, a folder where a file is wanted, and
        // a path that can be written.
        gui.Gui.Dialogs.SaveAnswers.push_back(std::nullopt);
        gui.Gui.Dialogs.SaveAnswers.push_back(PathText(out.Path()));
        gui.Gui.Dialogs.SaveAnswers.push_back(PathText(out.Path() / "r.txt"));
        for (int save = 0; save < 3; ++save)
            QTest::mouseClick(gui.Find<QPushButton>("btnSaveResults"), Qt::LeftButton);
        // Only the folder is an error; cancelling is the user's choice and raises no box.
        QCOMPARE(gui.Gui.Dialogs.Errors.size(), std::size_t(1));
        // The first line is 20 bytes: 9 for \"Disk ID: \", 8 for the path, the space, CR and LF.
        // Finding it shows that the results outlived both failed saves.
        QCOMPARE(FileBytes(out.Path() / "r.txt").substr(0, 20), std::string("Disk ID: /dev/sda \r\n"));
    }

    void StopEndsTheRunAndNothingStartsUntilTheNextScan() {
        TDiskGui gui;
        // Three blocks of 65,536 bytes, 196,608 in all, so that a stop after the first block
        // leaves something unread.
        gui.Script = TScriptedDisk(PatternBytes(3 * 65536));
        gui.DuringTheRun([&gui] { gui.Stop(); });
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Hash(), QString("Hashing process aborted by user"));
        QCOMPARE(gui.Made[0]->ReadsAsked.size(), std::size_t(1));
        // A stopped run still closes its disk.
        QCOMPARE(gui.Made[0]->Calls.back(), std::string("close"));
        QVERIFY(gui.Gui.Dialogs.Messages.empty());
        // Two of the three blocks were never read.
        QCOMPARE(gui.Text("lblBytesLeftToHashB"), QString("131072 bytes, 128 KiB"));

        // Without the hook this second run would go through to the end if it were let start, so
        // the unchanged count below can only come from the refusal.
        gui.Script.BeforeRead = [](int) {};
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Opened(), std::size_t(1));
        QCOMPARE(gui.Gui.Dialogs.Messages, std::vector<std::string>{"Hashing was stopped: click \"Scan for Disks "
                                                                    "\\ Refresh Disk List\" before hashing a disk "
                                                                    "again."});
        // The scan lifts the stop, and the next double click reads the disk from its start to the
        // full digest.
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Opened(), std::size_t(2));
        QCOMPARE(gui.Hash(), QString(kThreeBlocksSha1));
    }

    void ASecondDoubleClickOrAScanDuringTheRunIsRefused() {
        TDiskGui gui;
        gui.Script = TScriptedDisk(PatternBytes(3 * 65536));
        gui.DuringTheRun([&gui] {
            // Each action is tried twice, once through the widget and once by calling its handler.
            // The direct call gets past a disabled control, so the handler has to refuse by
            // itself.
            gui.DoubleClick(1);
            gui.Window().ListBox1DblClick();
            gui.Scan();
            gui.Window().btnListDisksClick();
            // The Disks page brings the window up without emptying the list under the run.
            gui.Open();
        });
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Opened(), std::size_t(1));
        // Opening the page empties the list when idle, as the reset test checks; under a run all
        // five lines must stay.
        QCOMPARE(gui.List()->count(), 5);
        QCOMPARE(gui.Text("lblDiskNameB"), QString("/dev/sda "));
        QCOMPARE(gui.Hash(), QString(kThreeBlocksSha1));
        // All three blocks were read once each, so the refused actions neither stopped nor
        // restarted the run.
        QCOMPARE(gui.Made[0]->ReadsAsked.size(), std::size_t(3));
    }

    void ClosingEitherWindowDuringARunStopsIt_data() {
        QTest::addColumn<bool>("mainWindow");
        QTest::newRow("disk window") << false;
        QTest::newRow("main window") << true;
    }
    void ClosingEitherWindowDuringARunStopsIt() {
        QFETCH(bool, mainWindow);
        TDiskGui gui;
        gui.Script = TScriptedDisk(PatternBytes(3 * 65536));
        gui.DuringTheRun([&gui, mainWindow] {
            // Closing the main window has to end the run and take the disk window with it, just as
            // closing the disk window itself does.
            if (mainWindow)
                gui.Gui.Form().close();
            else
                gui.Window().close();
        });
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Hash(), QString("Hashing process aborted by user"));
        // The close is acted on before a second block is asked for. The window is hidden and not
        // destroyed, so its labels can still be read here.
        QCOMPARE(gui.Made[0]->ReadsAsked.size(), std::size_t(1));
        QVERIFY(!gui.Window().isVisible());
    }

    // As while the desktop asks for the password the disk service wants.
    void TheWindowGoesOnWhileTheOpenWaitsAndClosingItGivesTheWaitUp() {
        TDiskGui gui;
        // Large enough that the open ends by being given up and not by running out of waits.
        gui.Script.WaitsInOpen = 1000000;
        gui.Open();
        gui.Scan();
        // DuringTheRun would not help here, since it waits for a first read that never comes. This
        // timer is queued before the double click and fires while the open is waiting.
        QTimer::singleShot(0, [&gui] { gui.Window().close(); });
        gui.DoubleClick(kSdaRow);
        QVERIFY(gui.Made[0]->GaveUpOpening);
        QVERIFY(gui.Made[0]->ReadsAsked.empty());
        QCOMPARE(gui.Hash(), QString("Hashing process aborted by user"));
        // Giving up the wait counts as a stop by the user, not as a device that failed to open.
        QVERIFY(gui.Gui.Dialogs.Errors.empty());
        QVERIFY(!gui.Window().isVisible());
    }

    void ADeviceRefusedForRightsSaysWhatReadingADiskNeeds() {
        TDiskGui gui;
        // Only the code is set, with no answer from the disk service, and that selects the message
        // about root and the disk group.
        gui.Script.OpenError.Code = std::make_error_code(std::errc::permission_denied);
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Gui.Dialogs.Errors,
                 std::vector<std::string>{"\"/dev/sda\" cannot be read: Permission denied; reading a disk needs "
                                          "root, or membership of the disk group"});
        // A failed open leaves the fields as the click set them and gives the list back, so
        // another disk can be tried.
        QCOMPARE(gui.Text("lblSectorsB"), QString("Not yet computed"));
        QVERIFY(gui.List()->isEnabled());
    }

    void ADeviceTheDiskServiceRefusedShowsItsAnswerInTheErrorBox() {
        TDiskGui gui;
        // The same error code as in the test above, now with the service's own words; their
        // presence selects the longer message that quotes them.
        gui.Script.OpenError = {std::make_error_code(std::errc::permission_denied),
                                "Not authorized to perform operation"};
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Gui.Dialogs.Errors,
                 std::vector<std::string>{
                     "\"/dev/sda\" cannot be read: Permission denied, and the disk service refused it: Not "
                     "authorized to perform operation. To hash a disk, run as root, join the disk group, or ask the "
                     "administrator for a polkit rule allowing org.freedesktop.udisks2.open-device"});
        QCOMPARE(gui.Hash(), QString("..."));
        QVERIFY(gui.Made[0]->ReadsAsked.empty());
        QVERIFY(gui.List()->isEnabled());
    }

    void ADiskOfNoBytesIsRefusedWithoutADigestOrResults() {
        TDiskGui gui;
        gui.Script = TScriptedDisk("");
        gui.Open();
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Gui.Dialogs.Errors, std::vector<std::string>{"\"/dev/sda\" has no bytes to read"});
        QCOMPARE(gui.Hash(), QString("..."));
        QCOMPARE(gui.Text("lblSectorsB"), QString("Not yet computed"));
        QCOMPARE(gui.Text("lblByteCapacityB"), QString("..."));
        // The length is checked after the open and before any read, and the disk is still closed
        // on this way out.
        QVERIFY(gui.Made[0]->ReadsAsked.empty());
        QCOMPARE(gui.Made[0]->Calls.back(), std::string("close"));
        QVERIFY(gui.List()->isEnabled());
        // A refused run leaves nothing to save, the same as if no run had been made.
        QTest::mouseClick(gui.Find<QPushButton>("btnSaveResults"), Qt::LeftButton);
        QVERIFY(gui.Gui.Dialogs.SaveRequests.empty());
        QCOMPARE(gui.Gui.Dialogs.Messages,
                 std::vector<std::string>{"There are no results to save: hash a disk first."});
    }

    void AScheduledStartWaitsOnTheEventLoopThenReads() {
        // Ten seconds pass at each look at the clock.
        TLocalMoment clock = MomentOf({2026, 12, 20, 9, 5, 7});
        // The clock is declared before the window that calls it, so it outlives it. From 09:05:07
        // the first look gives 09:05:17, the eleventh 09:06:57 and the twelfth 09:07:07, the first
        // one past the scheduled 09:07.
        TDiskGui gui([&clock] { return LocalDateTimeOf(clock += std::chrono::seconds(10)); });
        gui.Open();
        gui.Scan();
        gui.Find<QLineEdit>("lbledtStartAtTime")->setText("09.07");
        gui.DoubleClick(kSdaRow);
        // The day comes from the untouched date field and the time from the text. The message is
        // shown before the wait begins.
        QCOMPARE(gui.Gui.Dialogs.Messages,
                 std::vector<std::string>{"Hashing will start at: 20-12-26 09.07. Click OK to continue..."});
        QCOMPARE(gui.Hash(), QString("A9993E364706816ABA3E25717850C26C9CD0D89D"));
        QVERIFY(clock >= MomentOf({2026, 12, 20, 9, 7, 0}));
    }

    void StopDuringTheWaitStartsNothing() {
        TDiskGui gui;
        gui.Open();
        gui.Scan();
        // The fixture's clock shows 09.05.07, so this start lies ahead and Stop is what ends the
        // wait.
        gui.Find<QLineEdit>("lbledtStartAtTime")->setText("10.00");
        // Queued before the double click, which does not return until the wait is over; the timer
        // fires in the event loop that the wait keeps turning.
        QTimer::singleShot(150, [&gui] { gui.Stop(); });
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Opened(), std::size_t(0));
        QCOMPARE(gui.Text("lblStartTimeB"), QString("Stopped before the scheduled start"));
        // A stop during the wait holds like one during a run: nothing starts until the next scan.
        QVERIFY(gui.Window().State.StopFlag);
    }

    void ATimeOfTheWrongLengthIsRefusedUntilTheNextScan() {
        TDiskGui gui;
        gui.Open();
        gui.Scan();
        // An empty field is not the same as the untouched \"HH:MM\": it has 0 characters where 5
        // are required, so it is refused and not taken as no schedule.
        gui.Find<QLineEdit>("lbledtStartAtTime")->setText("");
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Gui.Dialogs.Messages, std::vector<std::string>{"Enter time as 5 characters, e.g. 22:15"});
        QCOMPARE(gui.Opened(), std::size_t(0));
        // Putting the placeholder back is not enough, because the refusal also blocks further
        // starts until a scan.
        gui.Find<QLineEdit>("lbledtStartAtTime")->setText("HH:MM");
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Opened(), std::size_t(0));
        gui.Scan();
        gui.DoubleClick(kSdaRow);
        QCOMPARE(gui.Opened(), std::size_t(1));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(DiskWindowTest)
#include "disk_window_test.moc"
