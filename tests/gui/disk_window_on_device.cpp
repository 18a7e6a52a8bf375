// Hashes a real disk through the disk window, as a user does: opens the window, scans the disks
// listed below SYS-BLOCK (the system's own is /sys/block), double clicks DEVICE's line, and
// prints what the window then shows:
//   disk_window_on_device DEVICE SYS-BLOCK
// "digest: TEXT" for the computed-hash field, then "error: TEXT" for each error box. Exits 1
// when DEVICE is not listed.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <string>

#include "disk/frm_disk_hashing_module.h"
#include "gui/gui_fixture.h"

using namespace pondmark;

namespace {

template <typename Control> Control* Find(QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr)
        throw std::runtime_error(std::string("no control named ") + name);
    return control;
}

QListWidgetItem* LineOf(QListWidget& list, const QString& device) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().startsWith("ID " + device + " "))
            return list.item(row);
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: disk_window_on_device DEVICE SYS-BLOCK\n");
        return 2;
    }
    test::TGuiFixture gui([&](TMainFormServices& services) { services.Disks.SysBlockRoot = argv[2]; });
    QTest::mouseClick(gui.Find<QPushButton>("btnCallDiskHasherModule"), Qt::LeftButton);
    TfrmDiskHashingModule& window = *gui.Windows.frmDiskHashingModule;
    QTest::mouseClick(Find<QPushButton>(window, "btnListDisks"), Qt::LeftButton);
    auto* list = Find<QListWidget>(window, "ListBox1");
    QListWidgetItem* line = LineOf(*list, argv[1]);
    if (line == nullptr) {
        std::fprintf(stderr, "%s is not listed below %s\n", argv[1], argv[2]);
        return 1;
    }
    list->scrollToItem(line);
    const QPoint place = list->visualItemRect(line).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place);
    std::printf("digest: %s\n", qPrintable(Find<QLineEdit>(window, "edtComputedHash")->text()));
    for (const std::string& error : gui.Dialogs.Errors)
        std::printf("error: %s\n", error.c_str());
    return 0;
}
