#include <QApplication>
#include <QIcon>

#include "app/program_windows.h"
#include "platform/process_setup.h"
#include "widgets/qt_dialog_service.h"

int main(int argc, char** argv) {
    // A folder walk holds a folder open for each level of the tree it is in.
    pondmark::platform::RaiseOpenFileLimit();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pondmark");
    // The desktop entry that starts the program, and its icon for every window.
    QGuiApplication::setDesktopFileName("pondmark");
    QIcon icon;
    for (const char* size : {"48", "128", "256"})
        icon.addFile(QString(":/icons/pondmark-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    pondmark::TQtDialogService dialogs;
    const pondmark::TPondmarkWindows windows = pondmark::CreateWindows({&dialogs});
    windows.MainForm->show();
    // After the toolkit took its own options out of argv.
    windows.MainForm->StartWith(pondmark::platform::CommandLineArguments(argc, argv));
    return QApplication::exec();
}
