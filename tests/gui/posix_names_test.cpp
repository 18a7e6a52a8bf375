// Names of POSIX systems that no Windows name is: bytes that are not UTF-8. Built on POSIX alone;
// on Windows, whose names are UTF-16, the File page's test of names outside the ANSI code page
// stands for it.
#include <QByteArray>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

#include "gui/gui_fixture.h"
#include "gui/path_texts.h"
#include "support/temp_folder.h"

using namespace pondmark;
using namespace pondmark::test;

class PosixNamesTest : public QObject {
    Q_OBJECT
private slots:
    // The URL keeps the name's bytes percent-encoded, and the file is found by them.
    void DroppedNameThatIsNotUtf8IsHashed() {
        TempFolder folder;
        const auto file = folder.Write("caf\xe9.bin", "abc");
        TGuiFixture gui;
        const QByteArray url =
            "file://" + QByteArray::fromStdString(PathText(folder.Path())).toPercentEncoding("/") + "/caf%E9.bin";
        Drop(gui.Form(), {QUrl::fromEncoded(url)});
        QVERIFY(gui.Dialogs.Messages.empty());
        // sha1sum of "abc".
        QCOMPARE(gui.Find<QPlainTextEdit>("memFileHashField")->toPlainText(),
                 QString("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    }
};

QTEST_MAIN(PosixNamesTest)
#include "posix_names_test.moc"
