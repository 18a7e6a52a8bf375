// Times a Compare Directories run through the real main window on Qt's offscreen platform:
//   QT_QPA_PLATFORM=offscreen pondmark-compare-run-gui FOLDER-A FOLDER-B
// The folder dialogs answer the two folders; message boxes are declined. Prints the seconds
// the run took and its verdict.
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <chrono>
#include <cstdio>

#include "app/program_windows.h"
#include "gui/folder_answer_dialogs.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pondmark-compare-run-gui FOLDER-A FOLDER-B\n");
        return 2;
    }
    pondmark::test::TFolderAnswerDialogs dialogs({argv[1], argv[2]});
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows({&dialogs});
    pondmark::TMainForm& form = *windows.MainForm;
    form.show();
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(5);
    form.btnDirAClick();
    form.btnDirBClick();
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    form.btnCompareClick();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.2f s: %s\n", took.count(), form.findChild<QLabel*>("lblHashMatchB")->text().toUtf8().constData());
    return 0;
}
