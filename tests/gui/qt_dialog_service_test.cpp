// Qt's own file dialogs as the dialog service opens them: where they start and what they offer.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "gui/path_texts.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "widgets/dialog_service.h"
#include "widgets/qt_dialog_service.h"

using namespace pondmark;
using namespace pondmark::test;

namespace {

// Hands the next dialog of its kind to `answer` once it is open, inside the event loop the dialog
// runs; `answer` must close it.
template <typename Dialog> void AnswerNext(std::function<void(Dialog&)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* box = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*box);
    });
    poll->start();
}

// The process's current folder, for as long as it lives.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TCurrentFolder() { std::filesystem::current_path(previous_); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

QString Q(const std::filesystem::path& path) {
    return ShownPath(path);
}

enum class TDialogKind { Open, Save, Folder };

bool Execute(TDialogService& service, TDialogKind kind, const std::filesystem::path& folder) {
    TFileDialog file{"Select a file", "", "", PathText(folder), ""};
    TSelectDirectoryDialog directory{"Select a folder", PathText(folder), ""};
    switch (kind) {
    case TDialogKind::Open:
        return service.ExecuteOpen(file);
    case TDialogKind::Save:
        return service.ExecuteSave(file);
    case TDialogKind::Folder:
        return service.ExecuteSelectDirectory(directory);
    }
    return false;
}

// What a dialog's list says of an entry, once the list has it.
QString ListedType(QFileSystemModel& model, const std::filesystem::path& entry) {
    QString type;
    if (!QTest::qWaitFor([&] { return !(type = model.type(model.index(Q(entry)))).isEmpty(); }, 10000))
        return "never listed";
    return type;
}

} // namespace

class QtDialogServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Were Qt's dialogs to keep the folder they showed last in the user's settings, this folder
    // would hold them: the tests look that it holds nothing, and no run of another moves where a
    // dialog starts.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(PathText(settings_.Path()))); }

    // The program keeps no file of settings, and Qt's dialogs, whose settings would be one, keep
    // none either once the service is made.
    void cleanupTestCase() { QVERIFY(std::filesystem::is_empty(settings_.Path())); }

    // "Text|txt": a bare extension lists the files that end with it.
    void FiltersListTheFilesOfTheirExtensions() {
        TQtDialogService service;
        QStringList filters;
        AnswerNext<QFileDialog>([&](QFileDialog& box) {
            filters = box.nameFilters();
            box.reject();
        });
        TFileDialog dialog{"Save comparison results as...", "Text|txt|Comma Seperated|csv", ".txt", "", ""};
        QVERIFY(!service.ExecuteSave(dialog));
        QCOMPARE(filters, (QStringList{"Text (*.txt)", "Comma Seperated (*.csv)"}));
    }

    // The name chosen comes back as the program's text of it, whatever its alphabet: Windows' ANSI
    // code page holds "café" but neither "ωmega" nor "данные".
    void NameOfAnyAlphabetComesBackAsItsText_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"café.csv", "ωmega.csv", "данные.csv"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void NameOfAnyAlphabetComesBackAsItsText() {
        QFETCH(QString, name);
        TempFolder folder;
        folder.Write(name.toStdString(), "a,b\r\n");
        TQtDialogService service;
        TFileDialog dialog{"Select a file", "", "", PathText(folder.Path()), ""};
        AnswerNext<QFileDialog>([&](QFileDialog& box) {
            auto* field = box.findChild<QLineEdit*>("fileNameEdit");
            if (field == nullptr)
                return box.reject();
            field->setText(name);
            static_cast<QDialog&>(box).accept();
        });
        QVERIFY(service.ExecuteOpen(dialog));
        QCOMPARE(dialog.FileName, PathText(folder.Path()) + platform::kPathSeparator + name.toStdString());
    }

    void SecondDialogStartsWhereItsSettingsSay_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("expectedFolder"); // under the test's folder
        QTest::addColumn<QString>("expectedSelection");
        // PrepareSaveDialog starts it in the current folder, which is the test's folder.
        QTest::newRow("save dialog, prepared") << true << QString(".") << QString("first.csv");
        // The open dialog has no starting folder: it goes back to the file chosen last.
        QTest::newRow("open dialog, no starting folder") << false << QString("chosen") << QString("chosen/first.csv");
    }

    void SecondDialogStartsWhereItsSettingsSay() {
        QFETCH(bool, save);
        QFETCH(QString, expectedFolder);
        QFETCH(QString, expectedSelection);
        TempFolder folder;
        std::filesystem::create_directory(folder.Path() / "chosen");
        const std::filesystem::path chosen = folder.Write("chosen/first.csv", "a,b\r\n");
        const TCurrentFolder current(folder.Path());
        TQtDialogService service;
        TFileDialog dialog;
        const auto execute = [&] {
            if (!save)
                return service.ExecuteOpen(dialog);
            PrepareSaveDialog(dialog, "Save your CSV text log file as...", "Comma Sep|*.csv", "csv");
            return service.ExecuteSave(dialog);
        };

        AnswerNext<QFileDialog>([&](QFileDialog& box) {
            // Typed into the name field as a user would: selectFile leaves a field that has the focus alone.
            auto* name = box.findChild<QLineEdit*>("fileNameEdit");
            if (name == nullptr)
                return box.reject();
            name->setText(Q(chosen));
            static_cast<QDialog&>(box).accept(); // QFileDialog::accept, which checks the name
        });
        QVERIFY(execute());
        QCOMPARE(dialog.FileName, PathText(chosen));

        QString startFolder, selection;
        AnswerNext<QFileDialog>([&](QFileDialog& box) {
            startFolder = box.directory().absolutePath();
            selection = box.selectedFiles().value(0);
            box.reject();
        });
        QVERIFY(!execute());
        QCOMPARE(startFolder, QDir::cleanPath(Q(folder.Path() / expectedFolder.toStdString())));
        // Qt keeps names with "/" between them, on Windows too.
        QCOMPARE(QDir::toNativeSeparators(selection), Q(folder.Path() / expectedSelection.toStdString()));
    }

    // Hundreds of lines, or one line of thousands of characters, in a box that fits the screen
    // with its OK button on it; every line is in the details.
    void LongMessagesFitTheScreen_data() {
        QTest::addColumn<QString>("text");
        QString lines;
        for (int line = 0; line < 400; ++line)
            lines += "Failed to copy: /a/folder/of/some/depth/file" + QString::number(line) + ".txt\r\n";
        QTest::newRow("many lines") << lines;
        QTest::newRow("one long line") << QString(20000, 'x');
        QTest::newRow("one long name") << "Unable to open file \"/" + QString(600, 'n') + "\": File name too long";
    }

    void LongMessagesFitTheScreen() {
        QFETCH(QString, text);
        TQtDialogService service;
        QRect screen, frame, ok;
        QString details;
        AnswerNext<QMessageBox>([&](QMessageBox& box) {
            screen = box.screen()->availableGeometry();
            frame = box.frameGeometry();
            QAbstractButton* button = box.button(QMessageBox::Ok);
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            details = box.detailedText();
            box.accept();
        });
        service.ShowMessage(text.toStdString());
        QVERIFY2(screen.contains(frame), qPrintable(QString("%1x%2").arg(frame.width()).arg(frame.height())));
        QVERIFY(screen.contains(ok));
        QCOMPARE(details, QString(text).replace("\r\n", "\n"));
    }

    // Qt's own icon provider opens a file of an unknown name and reads its first bytes to name its
    // type, so a listing waits on any file whose read waits, such as /proc/kmsg; that way a file
    // that starts like a PDF is named a PDF document. The folder also holds an entry that a dialog
    // that opened what it lists would wait on for good, or fail on (TEntryNotToOpen).
    void DialogsNameEntriesByTheirKindAlone_data() {
        QTest::addColumn<TDialogKind>("kind");
        QTest::newRow("open") << TDialogKind::Open;
        QTest::newRow("save") << TDialogKind::Save;
        QTest::newRow("folder") << TDialogKind::Folder;
    }

    void DialogsNameEntriesByTheirKindAlone() {
        QFETCH(TDialogKind, kind);
        TempFolder folder;
        const std::filesystem::path report = folder.Write("report", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        const std::filesystem::path pipe = folder.Path() / "pipe";
        const std::filesystem::path inner = folder.Path() / "inner";
        std::filesystem::create_directory(inner);
        const TEntryNotToOpen held(pipe);
        TQtDialogService service;

        QString reportType, innerType, providerType;
        bool nativeDialog = true, customFolderIcons = true;
        AnswerNext<QFileDialog>([&](QFileDialog& box) {
            nativeDialog = !box.testOption(QFileDialog::DontUseNativeDialog);
            customFolderIcons = !box.testOption(QFileDialog::DontUseCustomDirectoryIcons);
            providerType = box.iconProvider()->type(QFileInfo(Q(report)));
            if (auto* model = box.findChild<QFileSystemModel*>()) {
                innerType = ListedType(*model, inner);
                // A folder dialog lists no files; none lists the FIFO, but each one comes across it.
                if (kind != TDialogKind::Folder)
                    reportType = ListedType(*model, report);
            }
            box.reject();
        });
        QVERIFY(!Execute(service, kind, folder.Path()));
        if (kind != TDialogKind::Folder)
            QCOMPARE(reportType, QString("File"));
        QCOMPARE(innerType, QString("Folder"));
        QCOMPARE(providerType, QString("File"));
        // A system dialog would take no icon provider at all.
        QVERIFY(!nativeDialog);
        QVERIFY(!customFolderIcons);
    }

private:
    TempFolder settings_;
};

QTEST_MAIN(QtDialogServiceTest)
#include "qt_dialog_service_test.moc"
