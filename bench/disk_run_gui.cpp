// Times a disk run through the real disk window on Qt's offscreen platform, with FILE standing
// in for the disk:
//   QT_QPA_PLATFORM=offscreen pondmark-disk-run-gui FILE
// Prints the seconds the run took and the digest the window shows.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <chrono>
#include <cstdio>

#include "app/program_windows.h"
#include "format/disk_list_line.h"
#include "gui/scripted_dialogs.h"

namespace {

// Opens FILE whatever device the window names.
class TStandInDisk final : public pondmark::platform::TDiskDevice {
public:
    // Takes the path by value and moves it in, so the device keeps a copy of its own for as long
    // as it lives.
    explicit TStandInDisk(std::filesystem::path file) : file_(std::move(file)) {}
    // The path the window asks for is left unnamed and dropped. The error and the waiting callback
    // go through unchanged, so the window sees the outcome of opening FILE as it would that of a
    // disk.
    bool Open(const std::filesystem::path&, pondmark::platform::TDiskOpenError& error,
              const pondmark::platform::TWhileOpening& whileWaiting) override {
        return disk_->Open(file_, error, whileWaiting);
    }
    // This and the calls below only forward, so the length and the blocks come from the same
    // physical-disk device class that NewPhysicalDisk supplies.
    std::optional<std::int64_t> LengthInBytes() override { return disk_->LengthInBytes(); }
    void SeekToStart() override { disk_->SeekToStart(); }
    std::int64_t ReadBlock(std::span<std::uint8_t> into) override { return disk_->ReadBlock(into); }
    void Close() override { disk_->Close(); }

private:
    const std::filesystem::path file_;
    const std::unique_ptr<pondmark::platform::TDiskDevice> disk_ = pondmark::platform::NewPhysicalDisk();
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pondmark-disk-run-gui FILE\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    // Declared before the windows, which hold a pointer to it through the services, and so
    // destroyed after them.
    pondmark::test::TScriptedDialogs dialogs;
    pondmark::TMainFormServices services{&dialogs};
    // The lambda holds its own copy of the path, and each call makes a new, unopened device.
    services.Disks.NewDevice = [file] { return std::make_unique<TStandInDisk>(file); };
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows(std::move(services));
    pondmark::TfrmDiskHashingModule& window = *windows.frmDiskHashingModule;
    window.ShowReset();
    auto* list = window.findChild<QListWidget*>("ListBox1");
    // The row is added after ShowReset and then made current, because the double-click handler is
    // called without a real click to select one. file_size throws if FILE does not exist, which
    // ends the program before the clock starts.
    list->addItem(QString::fromStdString(pondmark::DiskListLine(
        {"/dev/standin", std::filesystem::file_size(file), "Stand-in", 0, "", "Fixed hard disk media", "File"}, ".")));
    list->setCurrentRow(0);
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    window.ListBox1DblClick();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.2f s, %s\n", took.count(),
                window.findChild<QLineEdit*>("edtComputedHash")->text().toUtf8().constData());
    // One recorded message or error is enough for exit status 1, so a script can tell a timed run
    // from a failed one.
    return dialogs.Messages.empty() && dialogs.Errors.empty() ? 0 : 1;
}
