/*
 * Shows Qt's modal file dialogs and message boxes and turns their outcome into plain strings,
 * flags and answers. Opening and saving share one routine that differs by accept mode, while
 * choosing a folder goes through Qt's static helper. The caller's dialog struct carries the
 * settings in and the result out: its FileName is written only on acceptance, so a cancelled
 * dialog leaves the earlier name in place. Paths are converted with QFile's name encoding, unlike
 * titles and messages, which are ordinary text.
 */
#include "app/qt_dialog_service.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include <filesystem>

#include "app/qt_text.h"

namespace pondmark {
namespace {

// "Comma Sep|*.csv|Web page|*.html" becomes "Comma Sep (*.csv);;Web page (*.html)".
QString QtFilter(const std::string& filter) {
    const QStringList parts = ToQString(filter).split('|');
    QStringList filters;
    // Labels and patterns alternate, so a label left without a pattern at the end is dropped. Qt
    // separates patterns with blanks: "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* ActiveWindow() { return QApplication::activeWindow(); }

bool RunFileDialog(TFileDialog& dialog, QFileDialog::AcceptMode mode) {
    QFileDialog box(ActiveWindow(), ToQString(dialog.Title), QFile::decodeName(dialog.InitialDir.c_str()),
                    QtFilter(dialog.Filter));
    box.setAcceptMode(mode);
    box.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setDefaultSuffix(ToQString(dialog.DefaultExt));
    // An existing file is replaced without a question.
    box.setOption(QFileDialog::DontConfirmOverwrite);
    // selectFile with a whole path would also choose its folder, over the one the dialog starts in.
    // A dialog given a folder offers the last name there; one without goes back to the last file.
    if (!dialog.FileName.empty()) {
        // With InitialDir "/a" and FileName "/b/c.csv", "c.csv" is offered in /a; with no
        // InitialDir the whole path is selected and the dialog opens in /b.
        const std::filesystem::path last(dialog.FileName);
        box.selectFile(QFile::decodeName((dialog.InitialDir.empty() ? last : last.filename()).c_str()));
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = QFile::encodeName(box.selectedFiles().first()).toStdString();
    return true;
}

} // namespace

bool TQtDialogService::ExecuteOpen(TFileDialog& dialog) { return RunFileDialog(dialog, QFileDialog::AcceptOpen); }

bool TQtDialogService::ExecuteSave(TFileDialog& dialog) { return RunFileDialog(dialog, QFileDialog::AcceptSave); }

bool TQtDialogService::ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) {
    const QString chosen = QFileDialog::getExistingDirectory(ActiveWindow(), ToQString(dialog.Title),
                                                             QFile::decodeName(dialog.InitialDir.c_str()));
    if (chosen.isEmpty())
        return false;
    dialog.FileName = QFile::encodeName(chosen).toStdString();
    return true;
}

void TQtDialogService::ShowMessage(const std::string& text) {
    QMessageBox::information(ActiveWindow(), QApplication::applicationName(), ToQString(text));
}

void TQtDialogService::ShowError(const std::string& text) {
    QMessageBox::critical(ActiveWindow(), QApplication::applicationName(), ToQString(text));
}

TDialogAnswer TQtDialogService::AskYesNoCancel(const TQuestion& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), ToQString(question.Text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ActiveWindow());
    box.setDefaultButton(question.Default == TDialogAnswer::Yes  ? QMessageBox::Yes
                         : question.Default == TDialogAnswer::No ? QMessageBox::No
                                                                 : QMessageBox::Cancel);
    if (!question.Details.empty())
        box.setDetailedText(ToQString(question.Details));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TDialogAnswer::Yes;
    case QMessageBox::No:
        return TDialogAnswer::No;
    // Escape and the window's close button arrive here too, since Qt takes Cancel as the box's
    // escape button.
    default:
        return TDialogAnswer::Cancel;
    }
}

} // namespace pondmark
