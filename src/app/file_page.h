#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "widgets/handler_guard.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace pondmark {

struct TMainFormServices;

class TDigestProgress;
class TLiveDigest;
class TMainForm;
class TRadioGroup;

// What the File page shows while it digests a file: a file chosen with the button and a dropped
// one differ in these texts only, and in the check of the expected value, which a drop does not
// make.
struct TFileHashTexts {
    std::string (*StartedAt)(const platform::LocalDateTime&, const platform::LocaleSettings&);
    const char* Hashing;
    const char* Complete;
    bool CheckExpected;
};

// The File page, "TabSheet2": its controls, as the window's handlers reach them, and the file
// hashed last.
struct TFilePage {
    // `decimalSeparator` is the one the digest's progress shows sizes with.
    QWidget* Build(const std::string& decimalSeparator);
    // The page's events go to the window's handlers.
    void Connect(const THandlerConnector<TMainForm>& connect);
    void ClearFileResults();
    void ShowFileDigest(const std::string& digest);
    // The digest of one file, from the check that it exists to the time taken, with the page's
    // algorithm; the page is brought to the front of `pages` first, for a drop on another one.
    void HashOneFile(const TMainFormServices& services, TLiveDigest& digests, QTabWidget* pages,
                     const std::filesystem::path& name, const TFileHashTexts& texts);
    // A digest stopped has no digest to show, and no file whose digest a change of algorithm
    // would recompute.
    void FileDigestStopped();

    // The file the page hashed last, as the system names it.
    std::optional<std::filesystem::path> LastHashedFile;

    QGroupBox* FileHashingGroupBox = nullptr;
    QPushButton* btnHashFile = nullptr;
    QLabel* lblDragAndDropNudge = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTimeTaken1 = nullptr;
    QLabel* lblTimeTaken2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* edtFileNameToBeHashed = nullptr;
    QPlainTextEdit* memFileHashField = nullptr;
    QLineEdit* lbleExpectedHash = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TDigestProgress* FileDigestProgress = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox2 = nullptr;
};

} // namespace pondmark
