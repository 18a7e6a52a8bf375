// The File page: the digest of one chosen or dropped file, timed and checked.
#include "app/file_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <chrono>
#include <string>

#include "app/long_handler_scope.h"
#include "app/page_host.h"
#include "format/date_time_text.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "platform/path_text.h"
#include "runs/files/expected_file_hash.h"
#include "widgets/digest_progress.h"
#include "widgets/event_loop.h"
#include "widgets/handler_guard.h"
#include "widgets/live_digest.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"
#include "widgets/widget_factory.h"

namespace pondmark {

// What the File page shows while it digests a file: a file chosen with the button and a dropped
// one differ in these texts only, and in the check of the expected value, which a drop does not
// make.
struct TFileHashTexts {
    // Formats the start time for "Started at": a chosen file goes through FormatRunDateTime, a
    // dropped one through FormatLongTime.
    std::string (*StartedAt)(const platform::LocalDateTime&, const platform::LocaleSettings&);
    const char* Hashing;
    const char* Complete;
    bool CheckExpected;
};

namespace {

constexpr std::string_view kNoFileYet = "File being hashed...";

// The steady clock never runs backwards, so setting the system time during a long digest cannot
// give a negative or inflated result. The cast cuts off fractions: 1999.6 ms becomes 1999 ms.
std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// The values are matched to the fields by position, so a new field in TFileHashTexts must be added
// at the same place in both constants.
const TFileHashTexts kChosenFileTexts = {FormatRunDateTime, " H A S H I N G  F I L E...P L E A S E  W A I T",
                                         " H A S H I N G  C OM P L E T E !", true};
const TFileHashTexts kDroppedFileTexts = {FormatLongTime, " HASHING FILE...PLEASE WAIT", " HASHING COMPLETE!", false};

void AnnounceMissingFile(TDialogService& dialogs, const std::error_code& why) {
    dialogs.ShowMessage("An error occured opening the file. Error code: " + why.message());
}

} // namespace

TFilePage::TFilePage(TPageHost& host) : TMainPage(new QWidget), host_(host) {
    QWidget* page = Tab();
    page->setObjectName("TabSheet2");
    auto* pageLayout = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;

    FileHashingGroupBox = new QGroupBox("Single File Hashing", page);
    FileHashingGroupBox->setObjectName("FileHashingGroupBox");
    SetHint(FileHashingGroupBox,
            "To hash physical disks, run the program as root or sudo\r\nand then navigate to /dev/sdX (where X might "
            "be a, b, c etc)\r\nfor physical disks or /dev/sdaX (where X might be 1, 2, 3 etc) \r\nfor logical "
            "drives. \r\n\r\nSome distributions use /dev/h... rather than /dev/s...");
    auto* layout = new QVBoxLayout(FileHashingGroupBox);

    auto* chooseRow = new QHBoxLayout;
    btnHashFile = NewButton("btnHashFile", "Select &File", FileHashingGroupBox);
    SetBold(btnHashFile);
    btnHashFile->setStyleSheet("QPushButton { background-color: rgb(128, 255, 128); }");
    SetHint(btnHashFile, "Choose a single file to hash (or Linux physical device e.g. /dev/sda)");
    lblDragAndDropNudge = NewLabel("lblDragAndDropNudge", "(or \"drag and drop\" a file here)", FileHashingGroupBox);
    chooseRow->addWidget(btnHashFile);
    chooseRow->addWidget(lblDragAndDropNudge);
    chooseRow->addStretch();
    layout->addLayout(chooseRow);

    Label1 = NewLabel("Label1", "", FileHashingGroupBox);
    lblTimeTaken1 = NewLabel("lblTimeTaken1", "...", FileHashingGroupBox);
    lblTimeTaken2 = NewLabel("lblTimeTaken2", "...", FileHashingGroupBox);
    Label6 = NewLabel("Label6", "To hash a disk, run as root and choose /dev/sdX", FileHashingGroupBox);
    for (QLabel* label : {Label1, lblTimeTaken1, lblTimeTaken2, Label6})
        layout->addWidget(label);

    edtFileNameToBeHashed = new QLineEdit(ToQString(kNoFileYet), FileHashingGroupBox);
    edtFileNameToBeHashed->setObjectName("edtFileNameToBeHashed");
    edtFileNameToBeHashed->setReadOnly(true);
    SetSilver(edtFileNameToBeHashed);
    layout->addWidget(edtFileNameToBeHashed);

    memFileHashField = NewMemo("memFileHashField", "Computed hash will appear here...", FileHashingGroupBox);
    memFileHashField->setReadOnly(true);
    SetSilver(memFileHashField);
    memFileHashField->setMaximumHeight(100);
    layout->addWidget(memFileHashField);

    lbleExpectedHash = NewLabelledEdit("lbleExpectedHash", "Expected Hash Value (paste from other utility)", "...",
                                       layout, FileHashingGroupBox);
    SetHint(lbleExpectedHash, "Paste an existing hash value here to see if\r\nthe generated file hash matches it, or "
                              "not. ");
    layout->addStretch();
    column->addWidget(FileHashingGroupBox, 1);

    StatusBar1 = NewStatusBar("StatusBar1", column, page);
    FileDigestProgress = new TDigestProgress("FileDigestProgress", StatusBar1, host.Locale().DecimalSeparator);
    pageLayout->addLayout(column, 1);

    AlgorithmChoiceRadioBox2 = AddAlgorithmChoice(pageLayout, "AlgorithmChoiceRadioBox2", page);

    // The connections come last because they need the controls to exist. A change of algorithm
    // before any file was hashed is harmless, as LastHashedFile is still empty.
    const THandlerConnector<TFilePage> connect(*this, *page, host.Dialogs());
    connect(btnHashFile, &QPushButton::clicked, &TFilePage::btnHashFileClick);
    connect(AlgorithmChoiceRadioBox2, &TRadioGroup::SelectionChanged,
            &TFilePage::AlgorithmChoiceRadioBox2SelectionChanged);
}

void TFilePage::FormCreated() {
    Label6->clear();
}

// Switches just the two controls that can start a digest. The expected value stays editable, and
// HashOneFile reads it after the digest, so a value pasted while the file is being hashed still
// counts.
void TFilePage::EnableStarters(bool enabled) {
    btnHashFile->setEnabled(enabled);
    AlgorithmChoiceRadioBox2->setEnabled(enabled);
}

// Leaves the file name field and LastHashedFile alone. If the next name is refused, both still
// stand for the earlier file, and a change of algorithm computes its digest again.
void TFilePage::ClearFileResults() {
    lblTimeTaken1->clear();
    lblTimeTaken2->clear();
    Label1->clear();
    memFileHashField->clear();
}

void TFilePage::ShowFileDigest(const std::string& digest) {
    memFileHashField->setPlainText(ToQString(digest));
}

// Both places that catch EStopped end here. With LastHashedFile reset, the next change of
// algorithm returns at once instead of starting the stopped file again.
void TFilePage::FileDigestStopped() {
    memFileHashField->clear();
    LastHashedFile.reset();
    Label1->setText("Stopped.");
    StatusBar1->showMessage("Hashing stopped: no digest was computed.");
}

void TFilePage::HashOneFile(const std::filesystem::path& name, const TFileHashTexts& texts) {
    std::error_code why;
    // The check comes before the page is touched: a refused name leaves the page in front, the
    // file name field and LastHashedFile as they were.
    if (!IsFileToDigest(name, why)) {
        AnnounceMissingFile(host_.Dialogs(), why);
        return;
    }
    // Timing starts before the page is painted and ends right after the digest is shown, so the
    // time taken does not include the wait for an answer to the match message.
    const auto start = std::chrono::steady_clock::now();
    lblTimeTaken1->setText("Started at  : " + ToQString(texts.StartedAt(host_.Now(), host_.Locale())));
    // The File page's algorithm applies to a drop on any page.
    host_.ShowPage(*this);
    edtFileNameToBeHashed->setText(QStringOfPath(name));
    // Set before the digest is known. A stop resets it; any other exception leaves this method
    // with the name still set.
    LastHashedFile = name;
    Label1->setText("Hashing file... ");
    StatusBar1->showMessage(texts.Hashing);
    // Gives the texts above a chance to be painted before the digest starts.
    LetEventLoopRun();

    // The cast holds only while the radio items stand in the order of HashAlgorithm's values. The
    // local copy serves both the digest and the check of the expected value, so the two agree on
    // the algorithm.
    const auto algorithm = static_cast<HashAlgorithm>(AlgorithmChoiceRadioBox2->ItemIndex());
    std::string digest;
    try {
        // Letters are raised to upper case before the digest is shown or compared: "ab12" becomes
        // "AB12".
        digest = UpperCaseAscii(host_.Digests().Digest(name, algorithm, FileDigestProgress).Text);
    } catch (const EStopped&) {
        FileDigestStopped();
        return;
    }
    ShowFileDigest(digest);
    Label1->setText("Complete.");
    StatusBar1->showMessage(texts.Complete);
    const auto elapsed = Since(start);

    // The condition tests whether there is a verdict, not what it is. An optional holding false
    // still enters and reports the mismatch; only an empty one stays silent. A dropped file gets
    // an empty one without the field being read.
    if (const std::optional<bool> matches =
            texts.CheckExpected ? ExpectedFileHashMatches(ToUtf8(lbleExpectedHash->text()), digest, algorithm)
                                : std::nullopt)
        host_.Dialogs().ShowMessage(*matches ? "Expected hash matches the computed file hash, OK"
                                             : "Expected hash DOES NOT match the computed file hash!");
    lblTimeTaken2->setText("Time taken : " + ToQString(FormatElapsedAsTime(elapsed, host_.Locale())));
    LetEventLoopRun();
}

void TFilePage::btnHashFileClick() {
    if (host_.LongHandlerRunning())
        return;
    StatusBar1->clearMessage();
    TFileDialog& dialog = host_.SharedDialogs().OpenDialog1;
    // A cancelled dialog gives an empty path, which is not sorted out here: the old results are
    // cleared and the check at the start of HashOneFile decides on it as on any other name.
    const std::filesystem::path name = host_.Dialogs().ExecuteOpen(dialog) ? platform::PathOfText(dialog.FileName) : "";
    // The dialog is modal; from here on the event loop runs with the page's controls usable.
    const TLongHandlerScope busy(host_);
    ClearFileResults();
    HashOneFile(name, kChosenFileTexts);
}

// Of several dropped files just the first is hashed; with three names the other two are ignored. A
// drop that arrives during a long handler is ignored as a whole.
void TFilePage::FormDropFiles(const std::vector<std::filesystem::path>& names) {
    if (host_.LongHandlerRunning() || names.empty())
        return;
    const TLongHandlerScope busy(host_);
    StatusBar1->clearMessage();
    ClearFileResults();
    // This refers into the caller's vector, which must stay alive and unchanged while HashOneFile
    // lets the event loop run.
    const std::filesystem::path& name = names.front();
    std::error_code why;
    // The overload with an error code does not throw. If the path cannot be examined it returns
    // false, and the name goes on to HashOneFile, whose own check reports the reason.
    if (std::filesystem::is_directory(name, why)) {
        host_.Dialogs().ShowMessage("Drag and drop of folders is not supported in this tab.");
        return;
    }
    HashOneFile(name, kDroppedFileTexts);
}

// Recomputes the digest of the remembered file and nothing else: the start time, the time taken
// and the expected value are left as they are. LastHashedFile survives a success, so each further
// change of algorithm recomputes again.
void TFilePage::AlgorithmChoiceRadioBox2SelectionChanged() {
    if (!LastHashedFile || host_.LongHandlerRunning())
        return;
    const TLongHandlerScope busy(host_);
    // The old digest goes first, so it does not stand beside the newly chosen algorithm while the
    // new one is computed.
    memFileHashField->clear();
    StatusBar1->showMessage("RECOMPUTING NEW HASH VALUE...Please wait.");
    LetEventLoopRun();
    try {
        ShowFileDigest(
            UpperCaseAscii(host_.Digests().Digest(*LastHashedFile, host_.TabAlgorithm(), FileDigestProgress).Text));
    } catch (const EStopped&) {
        FileDigestStopped();
        return;
    }
    StatusBar1->showMessage("RECOMPUTED NEW HASH VALUE.");
}

} // namespace pondmark
