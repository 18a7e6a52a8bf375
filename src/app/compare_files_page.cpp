// The Compare Two Files page: the digests of two files, anywhere, and whether they are equal.
#include "app/compare_files_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/long_handler_scope.h"
#include "app/page_host.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "platform/path_text.h"
#include "reports/text_file.h"
#include "runs/compare/file_comparison.h"
#include "widgets/digest_progress.h"
#include "widgets/event_loop.h"
#include "widgets/handler_guard.h"
#include "widgets/live_digest.h"
#include "widgets/qt_path.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"
#include "widgets/widget_factory.h"
#include "widgets/wrapping_label.h"

namespace pondmark {
namespace {

// Only for display on this page: whether a file was chosen is kept in the optional paths, not read
// back from a label.
constexpr char kNothingYet[] = "...";

// A label that breaks a long name or digest anywhere within the window, and keeps its line when
// its text is emptied, so that the buttons below it stay where the user aims at them.
QLabel* NewWrappedLabel(const QString& name, const QString& caption, QWidget* parent) {
    return new TWrappingLabel(name, caption, parent);
}

// False for a file never chosen as well as for one that can't be digested now. The optional is
// tested first, since dereferencing an empty one is undefined. The reason is dropped because
// callers need only yes or no.
bool IsExistingFile(const std::optional<std::filesystem::path>& file) {
    std::error_code why;
    return file && IsFileToDigest(*file, why);
}

} // namespace

// The status bar is built before the progress display that is placed in it, and the handlers are
// connected last, when the controls they use exist.
TCompareFilesPage::TCompareFilesPage(TPageHost& host) : TMainPage(new QWidget), host_(host) {
    QWidget* page = Tab();
    page->setObjectName("TabSheet7");
    auto* pageLayout = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;

    CompareTwoFilesGroupBox = new QGroupBox("Hash two specific files in two different locations", page);
    CompareTwoFilesGroupBox->setObjectName("CompareTwoFilesGroupBox");
    auto* outer = new QVBoxLayout(CompareTwoFilesGroupBox);
    auto* choose = new QGroupBox("Choose two files and click 'Compare Files'", CompareTwoFilesGroupBox);
    auto* grid = new QGridLayout(choose);
    btnFileACompare = NewButton("btnFileACompare", "Select File A", choose);
    btnFileBCompare = NewButton("btnFileBCompare", "Select File B", choose);
    lblFileAName = NewWrappedLabel("lblFileAName", kNothingYet, choose);
    lblFileBName = NewWrappedLabel("lblFileBName", kNothingYet, choose);
    lblFileAHash = NewWrappedLabel("lblFileAHash", kNothingYet, choose);
    lblFileBHash = NewWrappedLabel("lblFileBHash", kNothingYet, choose);
    grid->addWidget(btnFileACompare, 0, 0);
    grid->addWidget(lblFileAName, 0, 1);
    grid->addWidget(lblFileAHash, 1, 1);
    grid->addWidget(btnFileBCompare, 2, 0);
    grid->addWidget(lblFileBName, 2, 1);
    grid->addWidget(lblFileBHash, 3, 1);
    grid->setColumnStretch(1, 1);
    btnCompareTwoFiles = NewButton("btnCompareTwoFiles", "Compare Files", choose);
    btnCompareTwoFilesSaveAs = NewButton("btnCompareTwoFilesSaveAs", "Save As?", choose);
    // Off until there is something to save; btnCompareTwoFilesClick alone turns it on, when it
    // reaches its end.
    btnCompareTwoFilesSaveAs->setEnabled(false);
    Label9 = NewLabel("Label9", "Result:", choose);
    lblHashMatchResult = NewLabel("lblHashMatchResult", kNothingYet, choose);
    // The label is emptied while a comparison runs; a minimum of one text line keeps its height
    // then.
    lblHashMatchResult->setMinimumHeight(lblHashMatchResult->fontMetrics().height());
    SetBold(lblHashMatchResult);
    auto* result = new QHBoxLayout;
    result->addWidget(btnCompareTwoFiles);
    result->addWidget(btnCompareTwoFilesSaveAs);
    result->addWidget(Label9);
    result->addWidget(lblHashMatchResult, 1);
    grid->addLayout(result, 4, 0, 1, 2);
    outer->addWidget(choose);
    outer->addStretch();
    column->addWidget(CompareTwoFilesGroupBox, 1);

    StatusBar4 = NewStatusBar("StatusBar4", column, page);
    CompareFilesDigestProgress =
        new TDigestProgress("CompareFilesDigestProgress", StatusBar4, host.Locale().DecimalSeparator);
    pageLayout->addLayout(column, 1);

    AlgorithmChoiceRadioBox5 = AddAlgorithmChoice(pageLayout, "AlgorithmChoiceRadioBox5", page);

    const THandlerConnector<TCompareFilesPage> connect(*this, *page, host.Dialogs());
    connect(btnFileACompare, &QPushButton::clicked, &TCompareFilesPage::btnFileACompareClick);
    connect(btnFileBCompare, &QPushButton::clicked, &TCompareFilesPage::btnFileBCompareClick);
    connect(btnCompareTwoFiles, &QPushButton::clicked, &TCompareFilesPage::btnCompareTwoFilesClick);
    connect(btnCompareTwoFilesSaveAs, &QPushButton::clicked, &TCompareFilesPage::btnCompareTwoFilesSaveAsClick);
    // A choice made before both files are selected also arrives here, and the handler then returns
    // without doing anything.
    connect(AlgorithmChoiceRadioBox5, &TRadioGroup::SelectionChanged,
            &TCompareFilesPage::AlgorithmChoiceRadioBox5SelectionChanged);
}

// The Save As button is missing here on purpose of its own state: it follows the result on show,
// and the handlers that change the result switch it.
void TCompareFilesPage::EnableStarters(bool enabled) {
    for (QWidget* starter : std::initializer_list<QWidget*>{btnFileACompare, btnFileBCompare, btnCompareTwoFiles,
                                                            AlgorithmChoiceRadioBox5})
        starter->setEnabled(enabled);
}

// Looks at the disk on each call, so a file deleted since it was chosen counts as missing.
bool TCompareFilesPage::BothFilesToCompareExist() const {
    return IsExistingFile(FileToCompareA) && IsExistingFile(FileToCompareB);
}

// Both handlers that digest end here on EStopped. File A's digest is wiped even if it was
// finished, so that one new digest never stands beside a missing one.
void TCompareFilesPage::ComparisonStopped() {
    for (QLabel* label : {lblHashMatchResult, lblFileAHash, lblFileBHash})
        label->setText(kNothingYet);
    btnCompareTwoFilesSaveAs->setEnabled(false);
    StatusBar4->showMessage("Comparison stopped: no verdict.");
}

// The references select the side: the path, name label and digest label must all belong to the
// same file, A or B.
void TCompareFilesPage::ChooseFileToCompare(std::optional<std::filesystem::path>& file, QLabel* label, QLabel* digest) {
    btnCompareTwoFilesSaveAs->setEnabled(false);
    TFileDialog& openDialog = host_.SharedDialogs().OpenDialog1;
    if (!host_.Dialogs().ExecuteOpen(openDialog))
        return;
    // Reached only when the dialog was confirmed, so a cancelled dialog keeps the earlier file and
    // its name.
    file = platform::PathOfText(openDialog.FileName);
    label->setText(QStringOfPath(*file));
    // A verdict shown beside another file's name would be a verdict on files not compared.
    digest->setText(kNothingYet);
    lblHashMatchResult->setText(kNothingYet);
    StatusBar4->clearMessage();
}

// The label is written only after Digest returns; if it throws EStopped, the label keeps its text
// and the caller resets it. Both sides pass through the same upper-casing, so letter case can't
// make equal digests look different.
void TCompareFilesPage::ShowComparedDigest(const std::filesystem::path& file, QLabel* label, HashAlgorithm algorithm) {
    label->setText(ToQString(UpperCaseAscii(host_.Digests().Digest(file, algorithm, CompareFilesDigestProgress).Text)));
}

// The names, digests and verdict as they stand, saved as text where the user chooses.
void TCompareFilesPage::btnCompareTwoFilesSaveAsClick() {
    // The text is put together before the dialog opens, so the file holds what the page showed at
    // the click.
    const std::string text =
        FileComparisonText(ToUtf8(lblFileAName->text()), ToUtf8(lblFileAHash->text()), ToUtf8(lblFileBName->text()),
                           ToUtf8(lblFileBHash->text()), ToUtf8(lblHashMatchResult->text()));
    PrepareSaveDialog(SaveDialog5, "Save comparison results as...", "Text|txt|Comma Seperated|csv", ".txt");
    if (host_.Dialogs().ExecuteSave(SaveDialog5))
        SaveTextFile(SaveDialog5.FileName, text);
}

// The path must not change during a comparison, which holds pointers to it while events are
// processed.
void TCompareFilesPage::btnFileACompareClick() {
    if (!host_.LongHandlerRunning())
        ChooseFileToCompare(FileToCompareA, lblFileAName, lblFileAHash);
}

void TCompareFilesPage::btnFileBCompareClick() {
    if (!host_.LongHandlerRunning())
        ChooseFileToCompare(FileToCompareB, lblFileBName, lblFileBHash);
}

void TCompareFilesPage::btnCompareTwoFilesClick() {
    if (host_.LongHandlerRunning())
        return;
    // Ends with the function, whichever of the returns below is taken.
    const TLongHandlerScope busy(host_);
    for (QLabel* label : {lblHashMatchResult, lblFileAHash, lblFileBHash})
        label->clear();
    // Both optionals are known to hold a path after this test, which the dereferences below rely
    // on.
    if (!BothFilesToCompareExist()) {
        StatusBar4->showMessage("BOTH FILES MUST BE SELECTED!");
        // Gives the window a turn to show the message.
        LetEventLoopRun();
        return;
    }
    // Both files are digested with the page's algorithm as it is now, whatever page is shown
    // meanwhile: digests of two algorithms never match.
    const auto algorithm = static_cast<HashAlgorithm>(AlgorithmChoiceRadioBox5->ItemIndex());
    // These point at the page's own paths, not at copies. They stay valid because the file
    // buttons' handlers do nothing while a long handler runs.
    const std::pair<const std::filesystem::path*, QLabel*> files[] = {{&*FileToCompareA, lblFileAHash},
                                                                      {&*FileToCompareB, lblFileBHash}};
    // Cleared by either file; the loop still goes on, so the digest of the other one is shown.
    bool bothDigested = true;
    for (const auto& [file, digest] : files) {
        StatusBar4->showMessage("Computing hash of " + QStringOfPath(*file) + "...");
        std::error_code why;
        // Tested again for each file just before it is read: digesting A can take long enough for
        // B to disappear.
        if (IsFileToDigest(*file, why)) {
            LetEventLoopRun();
            try {
                ShowComparedDigest(*file, digest, algorithm);
            } catch (const EStopped&) {
                ComparisonStopped();
                // Leaves before the Save As button is enabled, so a stopped comparison can't be
                // saved.
                return;
            }
        } else {
            // The label's address tells which side the loop is on: lblFileAHash means file A.
            host_.Dialogs().ShowMessage(digest == lblFileAHash ? "File A is invalid or cannot be accessed"
                                                               : "File B is invalid or cannot be accessed");
            bothDigested = false;
        }
    }
    // A file that went missing has no digest: an empty digest would match another empty one.
    if (bothDigested)
        CompareTwoHashes(ToUtf8(lblFileAHash->text()), ToUtf8(lblFileBHash->text()));
    StatusBar4->showMessage("Hash comparison complete.");
    btnCompareTwoFilesSaveAs->setEnabled(true);
    LetEventLoopRun();
}

// This member has the name of the free function that words the verdict. The pondmark:: qualifier
// picks that function; without it the call would find this member again.
void TCompareFilesPage::CompareTwoHashes(const std::string& digestA, const std::string& digestB) {
    lblHashMatchResult->clear();
    lblHashMatchResult->setText(ToQString(pondmark::CompareTwoHashes(digestA, digestB)));
}

// The verdict follows the new digests: a file may have changed since the last comparison, and
// until both are recomputed none is shown.
void TCompareFilesPage::AlgorithmChoiceRadioBox5SelectionChanged() {
    // While a long handler runs, that handler has already fixed its algorithm, so a change of
    // choice must not start a second digest run inside it.
    if (host_.LongHandlerRunning() || !BothFilesToCompareExist())
        return;
    const TLongHandlerScope busy(host_);
    // Read once for both files, so that a change of the choice between the two digests can't mix
    // algorithms.
    const auto algorithm = static_cast<HashAlgorithm>(AlgorithmChoiceRadioBox5->ItemIndex());
    for (QLabel* label : {lblHashMatchResult, lblFileAHash, lblFileBHash})
        label->setText(kNothingYet);
    StatusBar4->showMessage("RECOMPUTING NEW HASH VALUES...Please wait.");
    LetEventLoopRun();
    try {
        ShowComparedDigest(*FileToCompareA, lblFileAHash, algorithm);
        // Shows A's digest before the work on B begins.
        LetEventLoopRun();
        ShowComparedDigest(*FileToCompareB, lblFileBHash, algorithm);
    } catch (const EStopped&) {
        ComparisonStopped();
        return;
    }
    // Reached only when both digests were computed, so the verdict never rests on a placeholder.
    CompareTwoHashes(ToUtf8(lblFileAHash->text()), ToUtf8(lblFileBHash->text()));
    StatusBar4->showMessage("RECOMPUTED NEW HASH VALUES.");
    LetEventLoopRun();
}

} // namespace pondmark
