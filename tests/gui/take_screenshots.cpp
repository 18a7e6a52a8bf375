// Saves a picture of every page of the main window, and of the other two windows, as PNG files:
//   pondmark-screenshots [FOLDER]
// Without a folder the pictures go to a temporary one, removed at the end: the check that ctest
// runs. Either way every picture is read back and must be the size of its window and, for a
// window with controls, show more than one colour. The FileS page is shown after a run over a
// small folder of its own, with duplicates marked; the Verify page after a check of a list of that
// folder that names a file changed since and one gone.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/program_windows.h"
#include "gui/folder_answer_dialogs.h"
#include "platform/path_text.h"
#include "widgets/qt_path.h"

namespace {

void WriteSampleFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "scans");
    const std::pair<const char*, const char*> files[] = {{"report.pdf", "quarterly figures"},
                                                         {"scans/report copy.pdf", "quarterly figures"},
                                                         {"notes.txt", "to do"},
                                                         {"scans/empty.log", ""}};
    for (const auto& [name, content] : files)
        std::ofstream(folder / name, std::ios::binary) << content;
    // sha1sum's digests of "to do", which notes.txt holds and report.pdf no longer does, and of
    // "quarterly figures" under a name since gone.
    std::ofstream(folder / "list.sha1", std::ios::binary) << "0dc14e0059a1b3b3c86487a1a308a0085f03d116  notes.txt\n"
                                                             "0dc14e0059a1b3b3c86487a1a308a0085f03d116  report.pdf\n"
                                                             "782cdfff546209d46734190da9091df5e14e28be  old.pdf\n";
}

bool IsOneColour(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != first)
                return false;
    return true;
}

// Saves a picture of `window` as `file`, then reads it back: a picture of another size than the
// window, or of a single colour where the window has controls, shows that it was not drawn.
bool SavePicture(QWidget& window, const QString& file) {
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "%s: not saved\n", qPrintable(file));
        return false;
    }
    const QImage picture(file);
    const QSize expected = window.size() * window.devicePixelRatio();
    if (picture.size() != expected) {
        std::fprintf(stderr, "%s: %dx%d, the window is %dx%d\n", qPrintable(file), picture.width(), picture.height(),
                     expected.width(), expected.height());
        return false;
    }
    if (!window.findChildren<QWidget*>().isEmpty() && IsOneColour(picture)) {
        std::fprintf(stderr, "%s: one plain colour\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: pondmark-screenshots [FOLDER]\n");
        return 2;
    }
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QDir pictures(argc == 2 ? QString::fromLocal8Bit(argv[1]) : work.filePath("pictures"));
    if (!pictures.mkpath("."))
        return 1;
    // As the folder dialog hands it on: the system's separators, from the path's native form.
    const std::filesystem::path sample = pondmark::PathOfQString(work.filePath("sample"));
    WriteSampleFolder(sample);
    pondmark::test::TFolderAnswerDialogs dialogs({pondmark::platform::TextOfPath(sample)});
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
        if (pages->widget(page)->objectName() == "TabSheet8") {
            form.StartWith({pondmark::platform::TextOfPath(sample / "list.sha1")});
            QTest::qWait(1000);
        }
        QTest::qWait(50);
        const QString name = QString("main-%1-%2.png").arg(page + 1).arg(pages->widget(page)->objectName());
        saved = SavePicture(form, pictures.filePath(name)) && saved;
    }
    for (QWidget* window : {static_cast<QWidget*>(windows.frmDiskHashingModule.get()),
                            static_cast<QWidget*>(windows.frmDisplayGrid1.get())}) {
        window->show();
        QTest::qWait(50);
        saved = SavePicture(*window, pictures.filePath(window->objectName() + ".png")) && saved;
    }
    return saved ? 0 : 1;
}
