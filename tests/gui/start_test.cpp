// Program start: the three windows, the main window's pages and algorithm choices, FormCreate.
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "gui/gui_fixture.h"
#include "widgets/radio_group.h"

using namespace pondmark;
using namespace pondmark::test;

// Checks the windows as they stand right after CreateWindows, then how the algorithm choices, the
// pages and the disk window react. Each test builds its own TGuiFixture, so a moved tab or a
// changed choice does not reach the next test. Controls are looked up by object name, and a
// renamed one makes Find throw.
class StartTest : public QObject {
    Q_OBJECT
private slots:
    void ThreeWindowsExistAndOnlyTheMainOneIsShown() {
        TGuiFixture gui;
        QCOMPARE(gui.Windows.MainForm->objectName(), QString("MainForm"));
        QCOMPARE(gui.Windows.frmDiskHashingModule->objectName(), QString("frmDiskHashingModule"));
        QCOMPARE(gui.Windows.frmDisplayGrid1->objectName(), QString("frmDisplayGrid1"));
        QVERIFY(gui.Windows.MainForm->isVisible());
        QVERIFY(!gui.Windows.frmDiskHashingModule->isVisible());
        QVERIFY(!gui.Windows.frmDisplayGrid1->isVisible());
        QVERIFY(gui.Windows.MainForm->windowTitle().startsWith("Pondmark"));
        QVERIFY(gui.Windows.MainForm->windowTitle().contains("Linux, Apple Mac and Windows"));
    }

    void PagesComeInOrderWithTheirCaptionsAndTheTextPageFirst() {
        TGuiFixture gui;
        auto* pages = gui.Find<QTabWidget>("PageControl1");
        // The object names do not follow the tab order: TabSheet7 is fifth, TabSheet6 sixth and
        // TabSheet5, the Disks page, seventh. The tests below that use page numbers rely on this
        // order.
        const QStringList names = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                   "TabSheet7", "TabSheet6", "TabSheet5", "TabSheet8"};
        // tabText gives the caption with its "&", which marks the shortcut letter, so the mark is
        // part of the expected text.
        const QStringList captions = {"Te&xt", "F&ile", "FileS", "&Copy", "Compare Two Files", "Compare Directories",
                                      "Disks", "Verify"};
        // Checked before the loop, because the page count bounds the index into both eight-entry
        // lists.
        QCOMPARE(pages->count(), 8);
        for (int i = 0; i < pages->count(); ++i) {
            QCOMPARE(pages->widget(i)->objectName(), names[i]);
            QCOMPARE(pages->tabText(i), captions[i]);
        }
        QCOMPARE(pages->currentIndex(), 0);
    }

    void EveryAlgorithmChoiceStartsAtSha1AndTheyAreIndependent() {
        TGuiFixture gui;
        std::vector<TRadioGroup*> choices;
        for (int i = 1; i <= 6; ++i) {
            auto* choice = gui.Find<TRadioGroup>(QString("AlgorithmChoiceRadioBox%1").arg(i));
            QCOMPARE(choice->title(), QString("Hash Algorithm"));
            QCOMPARE(choice->Items(), (QStringList{"MD5", "SHA-1", "SHA256", "SHA512"}));
            QCOMPARE(choice->ItemIndex(), 1);
            choices.push_back(choice);
        }
        // Clicks the fourth button, SHA512, as a user would, instead of calling SetItemIndex, so
        // the path from the button to ItemIndex is tested too.
        choices[2]->findChildren<QRadioButton*>()[3]->click();
        QCOMPARE(choices[2]->ItemIndex(), 3);
        for (TRadioGroup* other : {choices[0], choices[1], choices[3], choices[4], choices[5]})
            QCOMPARE(other->ItemIndex(), 1);
    }

    void TabAlgorithmIsTheChoiceOfThePageShown() {
        TGuiFixture gui;
        auto* pages = gui.Find<QTabWidget>("PageControl1");
        // Entry i is the page whose choice is box i + 1. The boxes get i % 4, that is 0, 1, 2, 3,
        // 0, 1, so neighbouring pages differ and a value kept from the page before would show.
        const int pageOfChoice[] = {0, 1, 2, 3, 4, 5};
        for (int i = 0; i < 6; ++i)
            gui.Find<TRadioGroup>(QString("AlgorithmChoiceRadioBox%1").arg(i + 1))->SetItemIndex(i % 4);
        for (int i = 0; i < 6; ++i) {
            pages->setCurrentIndex(pageOfChoice[i]);
            // The cast relies on the enum's values having the same order as the radio buttons, MD5
            // as 0 up to SHA512 as 3.
            QCOMPARE(static_cast<int>(gui.Form().TabAlgorithm()), i % 4);
        }
        // The Disks page has no choice of its own: the page shown before it decides.
        pages->setCurrentIndex(4);
        // Page 4 holds 0, while page 5, the last one of the loop, holds 1, as does a choice at its
        // start value. The 0 expected below can thus only come from the page shown just before.
        pages->setCurrentIndex(6);
        QCOMPARE(static_cast<int>(gui.Form().TabAlgorithm()), 0);
    }

    // A page's choice is found through the page, not by its place among the tabs: with the tabs
    // moved, every page keeps its own choice.
    void TabAlgorithmFollowsThePageWhereverItsTabIs() {
        TGuiFixture gui;
        auto* pages = gui.Find<QTabWidget>("PageControl1");
        pages->tabBar()->moveTab(6, 0);
        // After the first move TabSheet1 is at index 1. This one takes it to 6, so the two moves
        // swap TabSheet1 and TabSheet5 and leave the other pages where they were.
        pages->tabBar()->moveTab(1, 6);
        const std::pair<const char*, int> choiceOfPage[] = {{"TabSheet1", 1}, {"TabSheet2", 2}, {"TabSheet3", 3},
                                                            {"TabSheet4", 4}, {"TabSheet7", 5}, {"TabSheet6", 6}};
        for (const auto& [page, choice] : choiceOfPage)
            gui.Find<TRadioGroup>(QString("AlgorithmChoiceRadioBox%1").arg(choice))->SetItemIndex(choice % 4);
        for (const auto& [page, choice] : choiceOfPage) {
            // Selects the page by its widget, since its index may have changed with the moves.
            pages->setCurrentWidget(gui.Find<QWidget>(page));
            QCOMPARE(static_cast<int>(gui.Form().TabAlgorithm()), choice % 4);
        }
        // TabSheet4 is the one page whose choice is 0 here (4 % 4), so the Disks page can only
        // take that value from it.
        pages->setCurrentWidget(gui.Find<QWidget>("TabSheet4"));
        pages->setCurrentWidget(gui.Find<QWidget>("TabSheet5"));
        QCOMPARE(static_cast<int>(gui.Form().TabAlgorithm()), 0);
    }

    void NotesForOtherSystemsAreEmptiedAtStart() {
        TGuiFixture gui;
        QCOMPARE(gui.Find<QLabel>("Label6")->text(), QString());
        QCOMPARE(gui.Find<QLabel>("Label8")->text(), QString());
        QCOMPARE(gui.Find<QLabel>("lblDiskHashingRunAsAdminWarning")->text(),
                 QString("Must be run as administrator for disk hashing"));
        QCOMPARE(gui.Find<QPushButton>("btnCallDiskHasherModule")->text(), QString("&Launch Disk Hashing Module"));
    }

    void BannerShowsTheSiteWithItsHint() {
        TGuiFixture gui;
        auto* banner = gui.Find<QLabel>("lblURLBanner");
        // Only the start of the text is compared, so the address itself can change without
        // breaking the test.
        QVERIFY(banner->text().startsWith("Official Site: https://"));
        QCOMPARE(banner->toolTip(), QString("Click to open URL in browser"));
        QVERIFY(banner->font().bold());
        QVERIFY(gui.Find<QLabel>("Label15")->font().bold());
    }

    void WindowIsFittedToAScreenSmallerThanItsDesign() {
        // The design's 1018 x 689 on an 800 x 600 screen: ctest gives this test an offscreen
        // screen of that size.
        if (QGuiApplication::primaryScreen()->geometry() != QRect(0, 0, 800, 600))
            QSKIP("This test needs an 800 x 600 screen; run it through ctest, which sets one up.");
        TGuiFixture gui;
        // The expected size is the screen less 50 in each direction: 800 - 50 by 600 - 50.
        QCOMPARE(gui.Windows.MainForm->size(), QSize(750, 550));
    }

    void DisksButtonShowsTheDiskWindowWhichHidesOnClose() {
        TGuiFixture gui;
        // The button is on the Disks page, which has to be the current one for the button to be
        // visible when it is clicked.
        gui.Find<QTabWidget>("PageControl1")->setCurrentIndex(6);
        QTest::mouseClick(gui.Find<QPushButton>("btnCallDiskHasherModule"), Qt::LeftButton);
        QVERIFY(gui.Windows.frmDiskHashingModule->isVisible());
        gui.Windows.frmDiskHashingModule->close();
        // The window is read again after close(), so closing must hide it and not delete it.
        QVERIFY(!gui.Windows.frmDiskHashingModule->isVisible());
        // The grid window is shown directly here, as this test covers only its closing.
        gui.Windows.frmDisplayGrid1->show();
        gui.Windows.frmDisplayGrid1->close();
        QVERIFY(!gui.Windows.frmDisplayGrid1->isVisible());
        // Closing the other two windows must leave the main one open.
        QVERIFY(gui.Windows.MainForm->isVisible());
    }
};

QTEST_MAIN(StartTest)
#include "start_test.moc"
