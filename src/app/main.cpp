#include <QApplication>

#include "app/qt_dialog_service.h"
#include "app/windows.h"
#include "platform/process_setup.h"

int main(int argc, char** argv) {
    // A folder walk holds a folder open for each level of the tree it is in.
    pondmark::platform::RaiseOpenFileLimit();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pondmark");
    pondmark::TQtDialogService dialogs;
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows({&dialogs});
    windows.MainForm->show();
    return QApplication::exec();
}
