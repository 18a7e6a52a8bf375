// Times a FileS run through the real main window on Qt's offscreen platform:
//   QT_QPA_PLATFORM=offscreen pondmark-files-run-gui FOLDER
// The folder dialog answers FOLDER; the saves are turned off. Prints the seconds the run took.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include <chrono>
#include <cstdio>

#include "app/program_windows.h"
#include "gui/folder_answer_dialogs.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pondmark-files-run-gui FOLDER\n");
        return 2;
    }
    pondmark::test::TFolderAnswerDialogs dialogs({argv[1]});
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows({&dialogs});
    pondmark::TMainForm& form = *windows.MainForm;
    form.show();
    form.findChild<QCheckBox*>("SaveToCSVCheckBox1")->setChecked(false);
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    form.btnRecursiveDirectoryHashingClick();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.2f s for %s files\n", took.count(),
                form.findChild<QLabel*>("lblFilesExamined")->text().toUtf8().constData());
    return 0;
}
