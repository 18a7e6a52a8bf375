// Saves a picture of every page of the main window, and of the other two windows, as PNG files:
//   pondmark-screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

#include "app/qt_dialog_service.h"
#include "app/windows.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pondmark-screenshots FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath("."))
        return 1;
    pondmark::TQtDialogService dialogs;
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows({&dialogs});
    windows.MainForm->show();
    auto* pages = windows.MainForm->findChild<QTabWidget*>("PageControl1");
    bool saved = true;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QTest::qWait(50);
        const QString name = QString("main-%1-%2.png").arg(page + 1).arg(pages->widget(page)->objectName());
        saved = windows.MainForm->grab().save(folder.filePath(name)) && saved;
    }
    for (QWidget* window : {static_cast<QWidget*>(windows.frmDiskHashingModule.get()),
                            static_cast<QWidget*>(windows.frmDisplayGrid1.get())}) {
        window->show();
        QTest::qWait(50);
        saved = window->grab().save(folder.filePath(window->objectName() + ".png")) && saved;
    }
    return saved ? 0 : 1;
}
