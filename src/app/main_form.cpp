/*
 * Builds the main window around eight tabbed pages and mediates between them. Each page receives
 * the window as its TPageHost and asks it for the dialogs, the algorithm in force and the digests
 * of files. In the other direction, the window passes set-up, the greying of buttons and stop
 * requests to the pages through pages_. Dropped files and the close request arrive here first, and
 * what happens to them depends on whether a long handler is running. The named click handlers near
 * the end only forward to the page concerned.
 */
#include "app/main_form.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/compare_directories_page.h"
#include "app/compare_files_page.h"
#include "app/copy_page.h"
#include "app/disks_page.h"
#include "app/file_page.h"
#include "app/files_page.h"
#include "app/text_page.h"
#include "app/url_banner.h"
#include "app/verify_page.h"
#include "disk/frm_disk_hashing_module.h"
#include "format/product.h"
#include "platform/open_url.h"
#include "runs/check/list_argument.h"
#include "widgets/event_hook.h"
#include "widgets/handler_guard.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"
#include "widgets/widget_factory.h"

namespace pondmark {
namespace {

constexpr int kDesignWidth = 1018;
constexpr int kDesignHeight = 689;

// One local file among the URLs is enough. A drag that holds only web addresses gives false, so
// eventFilter leaves it to the control under the pointer.
bool CarriesLocalFiles(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// These three event classes all derive from QDropEvent, which is what lets eventFilter cast to it
// and read the MIME data. DragLeave carries no such data and must stay out of the list.
bool IsDrag(QEvent::Type type) {
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// A digest under way refuses another one.
void AnswerFileDrag(QDragMoveEvent* event, bool busy) {
    if (busy)
        event->ignore();
    else
        event->acceptProposedAction();
}

} // namespace

// digests_ is built from services_, so services_ has to stay declared before it in the class. The
// pages store a reference to this window while it is still under construction.
TMainForm::TMainForm(TMainFormServices services)
    : services_(std::move(services)), digests_(services_.DigestFile, services_.FolderRunJobs) {
    setObjectName("MainForm");
    setWindowTitle(ToQString(kMainWindowCaption));
    resize(kDesignWidth, kDesignHeight);
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    lblURLBanner = NewUrlBanner(central);
    layout->addWidget(lblURLBanner, 0, Qt::AlignRight);
    OnEvent(lblURLBanner, QEvent::MouseButtonRelease, *services_.Dialogs, [this] { lblURLBannerClick(); });

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName("PageControl1");
    Text = std::make_unique<TTextPage>(*this);
    AddPage(*Text, "Te&xt");
    File = std::make_unique<TFilePage>(*this);
    AddPage(*File, "F&ile");
    // FileS is given the File page's status line, so File must be built before it.
    FileS = std::make_unique<TFileSPage>(*this, File->StatusLine());
    AddPage(*FileS, "FileS");
    Copy = std::make_unique<TCopyPage>(*this);
    AddPage(*Copy, "&Copy");
    CompareFiles = std::make_unique<TCompareFilesPage>(*this);
    AddPage(*CompareFiles, "Compare Two Files");
    CompareDirectories = std::make_unique<TCompareDirectoriesPage>(*this);
    AddPage(*CompareDirectories, "Compare Directories");
    Disks = std::make_unique<TDisksPage>(*this);
    AddPage(*Disks, "Disks");
    Verify = std::make_unique<TVerifyPage>(*this);
    AddPage(*Verify, "Verify");
    layout->addWidget(PageControl1, 1);
    // Set before any lookup, so that TabAlgorithm has a page to fall back on. Afterwards the
    // pointer moves only to pages that have an algorithm choice: going from Text to Disks leaves
    // it on Text.
    lastAlgorithmPage_ = Text.get();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (const TMainPage* page = PageShown(); page != nullptr && page->AlgorithmChoice() != nullptr)
            lastAlgorithmPage_ = page;
    });

    Label15 = NewLabel("Label15", ToQString(kProductLine), central);
    SetBold(Label15);
    Label15->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label15);
    setCentralWidget(central);

    // Text boxes take drops of their own and would type a dropped file's URL into their text;
    // the window sees their drags first, so that a file is hashed wherever it lands.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->acceptDrops())
            control->installEventFilter(this);
    // Comes last because it calls FormCreated on the pages, which must all be built and listed in
    // pages_ by then.
    FormCreate();
}

// Left to the QWidget base destructor, the controls would be deleted only after this class's
// members were gone. takeCentralWidget hands ownership to the caller, so the delete here is the
// only one.
TMainForm::~TMainForm() {
    // The pages show data this window owns; they go before it does.
    delete takeCentralWidget();
}

// The window is not owned here. The pointer is kept so that closeEvent can close it, and stays
// null until this call.
void TMainForm::AttachDiskWindow(TfrmDiskHashingModule* diskWindow) {
    diskWindow_ = diskWindow;
    Disks->AttachDiskWindow(diskWindow);
}

void TMainForm::AttachCopyResultsWindow(TfrmDisplayGrid1* resultsWindow) {
    Copy->AttachResultsWindow(resultsWindow);
}

// Without a digest list among the arguments nothing happens, and the program starts on its first
// tab.
void TMainForm::StartWith(const std::vector<std::string>& arguments) {
    if (const std::optional<std::string> list = ListArgument(arguments))
        Verify->VerifyAtStart(*list);
}

void TMainForm::FormCreate() {
    // Fit the window to the screen, and centre it there. The screen is measured whole, task bars
    // and panels included, as the design's fitting rule has it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Each dimension is treated by itself. On a screen of 1024 by 600 the width of 1018 fits and
    // stays, while the height of 689 is cut to 550.
    if (width() > screen.width())
        resize(screen.width() - 50, height());
    if (height() > screen.height())
        resize(width(), screen.height() - 50);
    // The screen's centre is in desktop coordinates, so a primary screen that does not begin at
    // 0,0 works too. For 1018 by 689 on a 1920 by 1080 screen at the origin, this gives 959 - 508
    // = 451 and 539 - 344 = 195.
    move(screen.center() - rect().center());

    for (TMainPage* page : pages_)
        page->FormCreated();
}

// The tab control takes over the page's widget, while pages_ only points to the page object that a
// unique_ptr member owns. A page left out of pages_ would miss FormCreated, EnableStarters and
// StopRun.
void TMainForm::AddPage(TMainPage& page, const char* caption) {
    PageControl1->addTab(page.Tab(), caption);
    pages_.push_back(&page);
}

const TMainPage* TMainForm::PageShown() const {
    const auto shown = std::find_if(pages_.begin(), pages_.end(), [this](const TMainPage* page) {
        return page->Tab() == PageControl1->currentWidget();
    });
    return shown == pages_.end() ? nullptr : *shown;
}

// The position of the chosen button is cast straight to the enumeration, so the order of the
// buttons must match that of HashAlgorithm.
HashAlgorithm TMainForm::TabAlgorithm() const {
    const TMainPage* page = PageShown();
    if (page == nullptr || page->AlgorithmChoice() == nullptr)
        page = lastAlgorithmPage_;
    return static_cast<HashAlgorithm>(page->AlgorithmChoice()->ItemIndex());
}

std::string TMainForm::CalcTheHashFile(const std::filesystem::path& name) {
    return digests_.Digest(name, TabAlgorithm()).Text;
}

// A change of tab also fires currentChanged, so the algorithm in force follows the page brought
// forward.
void TMainForm::ShowPage(const TMainPage& page) {
    PageControl1->setCurrentWidget(page.Tab());
}

// The state is one flag, not a count, so scopes must not be nested: the first to end would enable
// the starters while the other still ran.
void TMainForm::LongHandlerStarted() {
    longHandlerRunning_ = true;
    digests_.Rearm();
    EnableStarters(false);
}

// This runs in the destructor of TLongHandlerScope, with the handler still on the stack. The zero
// timer puts the close off until control is back in the event loop; by then the flag is false and
// closeEvent lets the window go.
void TMainForm::LongHandlerEnded() {
    longHandlerRunning_ = false;
    EnableStarters(true);
    if (closeWhenHandlerEnds_)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TMainForm::EnableStarters(bool enabled) {
    for (TMainPage* page : pages_)
        page->EnableStarters(enabled);
}

std::string TMainForm::CalcTheHashString(std::string_view text) const {
    // An empty text gives an empty string, not the digest that an algorithm defines for zero
    // bytes. Empty lines in the line-by-line digests come through here as well.
    if (text.empty())
        return {};
    return DigestOfBytesHex(text, TabAlgorithm());
}

// Sees the events of the child controls that accept drops, before they do. Returning true keeps a
// file drag from the control; dragged text goes on to it as usual. The type is tested first
// because the cast is valid only for drag events.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (IsDrag(event->type()) && CarriesLocalFiles(static_cast<QDropEvent*>(event)->mimeData())) {
        if (event->type() == QEvent::Drop)
            dropEvent(static_cast<QDropEvent*>(event));
        else
            AnswerFileDrag(static_cast<QDragMoveEvent*>(event), LongHandlerRunning());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Accepting the entry is what makes Qt send the later drop. Any URL passes at this stage;
// dropEvent picks out those that name local files.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        AnswerFileDrag(event, LongHandlerRunning());
}

// Called by Qt for the window itself and by eventFilter for its controls. The running handler is
// checked again here, and URLs that yield no path are passed over; if none is left, the drop is
// not accepted.
void TMainForm::dropEvent(QDropEvent* event) {
    if (LongHandlerRunning())
        return;
    std::vector<std::filesystem::path> names;
    for (const QUrl& url : event->mimeData()->urls())
        if (const auto name = PathOfLocalUrl(url))
            names.push_back(*name);
    if (names.empty())
        return;
    event->acceptProposedAction();
    RunGuarded(*services_.Dialogs, [&] { FormDropFiles(names); });
}

// Verify receives the files only while it is the page shown. On every other tab they go to the
// File page.
void TMainForm::FormDropFiles(const std::vector<std::filesystem::path>& names) {
    if (PageShown() == Verify.get())
        Verify->FormDropFiles(names);
    else
        File->FormDropFiles(names);
}

// Closing during a long handler takes two passes. The first asks the work to stop, sets
// closeWhenHandlerEnds_ and refuses the event; LongHandlerEnded then closes again, and that second
// pass reaches the accept.
void TMainForm::closeEvent(QCloseEvent* event) {
    // Work under way is stopped first; the window closes when its handler has ended.
    if (LongHandlerRunning()) {
        // Stops the file being digested, while StopRun below keeps a page's run from going on to
        // its next file.
        digests_.Stop();
        for (TMainPage* page : pages_)
            page->StopRun();
        closeWhenHandlerEnds_ = true;
        event->ignore();
        return;
    }
    // The other windows never keep the program running: with this one closed, it ends, and a disk
    // run stops.
    if (diskWindow_ != nullptr)
        diskWindow_->close();
    event->accept();
}

void TMainForm::lblURLBannerClick() {
    platform::OpenUrl(std::string(kProjectUrl));
}

// From here on the handlers hold no logic of their own. The Text page connects its controls to its
// own methods, not to these, so a change of behaviour belongs in the page.
void TMainForm::HashText() {
    Text->HashText();
}

void TMainForm::ClearText() {
    Text->ClearText();
}

void TMainForm::btnClearTextAreaClick() {
    Text->btnClearTextAreaClick();
}

void TMainForm::btnLBLClick() {
    Text->btnLBLClick();
}

void TMainForm::btnHashFileClick() {
    File->btnHashFileClick();
}

void TMainForm::AlgorithmChoiceRadioBox2SelectionChanged() {
    File->AlgorithmChoiceRadioBox2SelectionChanged();
}

void TMainForm::btnRecursiveDirectoryHashingClick() {
    FileS->btnRecursiveDirectoryHashingClick();
}

void TMainForm::btnStopScan1Click() {
    FileS->btnStopScan1Click();
}

void TMainForm::FileTypeMaskCheckBox2Change() {
    FileS->FileTypeMaskCheckBox2Change();
}

void TMainForm::btnClipboardResultsClick() {
    FileS->btnClipboardResultsClick();
}

void TMainForm::DirListAClick() {
    Copy->DirListAClick();
}

void TMainForm::DirListBClick() {
    Copy->DirListBClick();
}

void TMainForm::Edit2SourcePathEnter() {
    Copy->Edit2SourcePathEnter();
}

void TMainForm::Edit3DestinationPathEnter() {
    Copy->Edit3DestinationPathEnter();
}

void TMainForm::chkUNCModeChange() {
    Copy->chkUNCModeChange();
}

void TMainForm::CheckBoxListOfDirsOnlyChange() {
    Copy->CheckBoxListOfDirsOnlyChange();
}

void TMainForm::CheckBoxListOfDirsAndFilesOnlyChange() {
    Copy->CheckBoxListOfDirsAndFilesOnlyChange();
}

void TMainForm::FileTypeMaskCheckBox1Change() {
    Copy->FileTypeMaskCheckBox1Change();
}

void TMainForm::Button8CopyAndHashClick() {
    Copy->Button8CopyAndHashClick();
}

void TMainForm::btnStopScan2Click() {
    Copy->btnStopScan2Click();
}

void TMainForm::btnFileACompareClick() {
    CompareFiles->btnFileACompareClick();
}

void TMainForm::btnFileBCompareClick() {
    CompareFiles->btnFileBCompareClick();
}

void TMainForm::btnCompareTwoFilesClick() {
    CompareFiles->btnCompareTwoFilesClick();
}

void TMainForm::btnCompareTwoFilesSaveAsClick() {
    CompareFiles->btnCompareTwoFilesSaveAsClick();
}

void TMainForm::AlgorithmChoiceRadioBox5SelectionChanged() {
    CompareFiles->AlgorithmChoiceRadioBox5SelectionChanged();
}

void TMainForm::CompareTwoHashes(const std::string& digestA, const std::string& digestB) {
    CompareFiles->CompareTwoHashes(digestA, digestB);
}

void TMainForm::btnDirAClick() {
    CompareDirectories->btnDirAClick();
}

void TMainForm::btnDirBClick() {
    CompareDirectories->btnDirBClick();
}

void TMainForm::btnCompareClick() {
    CompareDirectories->btnCompareClick();
}

void TMainForm::btnCopyToClipboardAClick() {
    CompareDirectories->btnCopyToClipboardAClick();
}

void TMainForm::btnCopyToClipboardBClick() {
    CompareDirectories->btnCopyToClipboardBClick();
}

void TMainForm::btnSaveComparisonsClick() {
    CompareDirectories->btnSaveComparisonsClick();
}

void TMainForm::btnCallDiskHasherModuleClick() {
    Disks->btnCallDiskHasherModuleClick();
}

} // namespace pondmark
