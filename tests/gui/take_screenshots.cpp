// Saves a picture of every page of the main window, and of the other two windows, as PNG files:
//   pondmark-screenshots FOLDER
// The FileS page is shown after a run over a small folder of its own, with duplicates marked.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/windows.h"
#include "gui/folder_answer_dialogs.h"

namespace {

std::filesystem::path SampleFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pondmark-screenshot-sample";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scans");
    const std::pair<const char*, const char*> files[] = {{"report.pdf", "quarterly figures"},
                                                         {"scans/report copy.pdf", "quarterly figures"},
                                                         {"notes.txt", "to do"},
                                                         {"scans/empty.log", ""}};
    for (const auto& [name, content] : files)
        std::ofstream(folder / name, std::ios::binary) << content;
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pondmark-screenshots FOLDER\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    if (!pictures.mkpath("."))
        return 1;
    const std::filesystem::path sample = SampleFolder();
    pondmark::test::TFolderAnswerDialogs dialogs(sample.string());
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows({&dialogs});
    pondmark::TMainForm& form = *windows.MainForm;
    form.show();
    auto* pages = form.findChild<QTabWidget*>("PageControl1");
    bool saved = true;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        if (pages->widget(page)->objectName() == "TabSheet3") {
            form.findChild<QCheckBox*>("chkFlagDuplicates")->setChecked(true);
            form.findChild<QCheckBox*>("SaveToCSVCheckBox1")->setChecked(false);
            form.btnRecursiveDirectoryHashingClick();
        }
        QTest::qWait(50);
        const QString name = QString("main-%1-%2.png").arg(page + 1).arg(pages->widget(page)->objectName());
        saved = form.grab().save(pictures.filePath(name)) && saved;
    }
    for (QWidget* window : {static_cast<QWidget*>(windows.frmDiskHashingModule.get()),
                            static_cast<QWidget*>(windows.frmDisplayGrid1.get())}) {
        window->show();
        QTest::qWait(50);
        saved = window->grab().save(pictures.filePath(window->objectName() + ".png")) && saved;
    }
    std::filesystem::remove_all(sample);
    return saved ? 0 : 1;
}
