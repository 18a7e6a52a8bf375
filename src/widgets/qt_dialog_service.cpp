#include "widgets/qt_dialog_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <filesystem>
#include <mutex>

#include "platform/path_text.h"
#include "widgets/entry_kind_icon_provider.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"

namespace pondmark {
namespace {

// "Comma Sep|*.csv|Web page|*.html" becomes "Comma Sep (*.csv);;Web page (*.html)". A pattern
// written as a bare extension ("Text|txt") means the files that end with it, not a file of that
// very name.
QString QtFilter(const std::string& filter) {
    const QStringList parts = ToQString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (!pattern.contains('*') && !pattern.contains('?'))
                pattern = "*." + pattern;
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters.join(";;");
}

QWidget* ActiveWindow() {
    return QApplication::activeWindow();
}

// Qt's own file dialog, never the system's, since only Qt's takes an icon provider; this one
// tells entries apart by kind alone, so that the dialog lists a folder and opens none of its files.
class TListOnlyFileDialog {
public:
    TListOnlyFileDialog(const std::string& title, const std::string& folder, const std::string& filter)
        : box_(ActiveWindow(), ToQString(title), QStringOfPathText(folder), QtFilter(filter)) {
        box_.setOption(QFileDialog::DontUseNativeDialog);
        box_.setIconProvider(&icons_);
        // The option goes to the provider the dialog has at the time: set once ours is in place.
        box_.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    }

    QFileDialog& Box() { return box_; }

    // True when the user confirmed; `name` is then the entry chosen, as the system spells it.
    bool Run(std::string& name) {
        if (box_.exec() != QDialog::Accepted || box_.selectedFiles().isEmpty())
            return false;
        name = PathTextOfQString(box_.selectedFiles().first());
        return true;
    }

private:
    TEntryKindIconProvider icons_; // declared first: the dialog uses it to its end
    QFileDialog box_;
};

bool RunFileDialog(TFileDialog& dialog, QFileDialog::AcceptMode mode) {
    TListOnlyFileDialog listing(dialog.Title, dialog.InitialDir, dialog.Filter);
    QFileDialog& box = listing.Box();
    box.setAcceptMode(mode);
    box.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setDefaultSuffix(ToQString(dialog.DefaultExt));
    // An existing file is replaced without a question.
    box.setOption(QFileDialog::DontConfirmOverwrite);
    // selectFile with a whole path would also choose its folder, over the one the dialog starts in.
    // A dialog given a folder offers the last name there; one without goes back to the last file.
    if (!dialog.FileName.empty()) {
        const std::filesystem::path last = platform::PathOfText(dialog.FileName);
        box.selectFile(QStringOfPath(dialog.InitialDir.empty() ? last : last.filename()));
    }
    return listing.Run(dialog.FileName);
}

// A box of hundreds of lines, or with a name thousands of characters long, would be taller or
// wider than the screen, its OK button out of reach: it shows the first lines, a name too long
// for a line broken over several, and the whole text in its details, which scroll.
constexpr qsizetype kLinesShown = 12;
constexpr qsizetype kCharactersShown = 1200;
constexpr qsizetype kLongestRunShown = 80;

// `line` with a line break in every run of more than kLongestRunShown characters without a blank.
QString BrokenLine(const QString& line) {
    QString broken;
    qsizetype run = 0;
    for (const QChar c : line) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRunShown) {
            broken += '\n';
            run = 1;
        }
        broken += c;
    }
    return broken;
}

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
    const QString whole = ToQString(text);
    QStringList lines = whole.split(QRegularExpression("\r?\n"));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    QStringList shownLines;
    for (const QString& line : lines.mid(0, kLinesShown))
        shownLines << BrokenLine(line);
    QString shown = shownLines.join('\n');
    if (shown.size() > kCharactersShown)
        shown = shown.left(kCharactersShown) + "...";
    if (lines.size() > kLinesShown)
        shown += "\n\n" + QString::number(lines.size()) + " lines in all: the details show every one.";
    QMessageBox box(icon, QApplication::applicationName(), shown, QMessageBox::Ok, ActiveWindow());
    if (shown != lines.join('\n'))
        box.setDetailedText(whole);
    box.exec();
}

} // namespace

// Qt's dialogs write what they remember to a file of Qt's own settings when they close. The
// user's settings of that format are sent below /dev/null, where no file can be made; the folder
// a dialog showed last still lives in Qt's memory for as long as the program runs.
TQtDialogService::TQtDialogService() {
    static std::once_flag sent;
    std::call_once(sent, [] { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null"); });
}

bool TQtDialogService::ExecuteOpen(TFileDialog& dialog) {
    return RunFileDialog(dialog, QFileDialog::AcceptOpen);
}

bool TQtDialogService::ExecuteSave(TFileDialog& dialog) {
    return RunFileDialog(dialog, QFileDialog::AcceptSave);
}

bool TQtDialogService::ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) {
    TListOnlyFileDialog listing(dialog.Title, dialog.InitialDir, "");
    listing.Box().setFileMode(QFileDialog::Directory);
    listing.Box().setOption(QFileDialog::ShowDirsOnly);
    return listing.Run(dialog.FileName);
}

void TQtDialogService::ShowMessage(const std::string& text) {
    ShowBox(QMessageBox::Information, text);
}

void TQtDialogService::ShowError(const std::string& text) {
    ShowBox(QMessageBox::Critical, text);
}

TDialogAnswer TQtDialogService::AskYesNoCancel(const TQuestion& question) {
    const QString caption = question.Caption.empty() ? QApplication::applicationName() : ToQString(question.Caption);
    QMessageBox box(QMessageBox::Question, caption, ToQString(question.Text),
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
    default:
        return TDialogAnswer::Cancel;
    }
}

} // namespace pondmark
