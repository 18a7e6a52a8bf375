#include <QApplication>

#include "app/qt_dialog_service.h"
#include "app/windows.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pondmark");
    pondmark::TQtDialogService dialogs;
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows({&dialogs});
    windows.MainForm->show();
    return QApplication::exec();
}
