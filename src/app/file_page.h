#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main_page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace pondmark {

class TDigestProgress;
class TPageHost;
class TRadioGroup;
struct TFileHashTexts;

// The File page, "TabSheet2": the digest of one chosen or dropped file, timed and checked, and the
// file hashed last, whose digest a change of algorithm recomputes.
class TFilePage final : public TMainPage {
public:
    explicit TFilePage(TPageHost& host);

    TRadioGroup* AlgorithmChoice() const override { return AlgorithmChoiceRadioBox2; }
    // The note on hashing disks as root.
    void FormCreated() override;
    void EnableStarters(bool enabled) override;
    // The page's status line, which a FileS run names the file it waits for in too.
    QStatusBar* StatusLine() const { return StatusBar1; }

    void btnHashFileClick();
    // The first of the files dropped on the window, on any page.
    void FormDropFiles(const std::vector<std::filesystem::path>& names);
    void AlgorithmChoiceRadioBox2SelectionChanged();

private:
    void ClearFileResults();
    void ShowFileDigest(const std::string& digest);
    // The digest of one file, from the check that it exists to the time taken, with the page's
    // algorithm; the page is brought to the front first, for a drop on another one.
    void HashOneFile(const std::filesystem::path& name, const TFileHashTexts& texts);
    // A digest stopped has no digest to show, and no file whose digest a change of algorithm
    // would recompute.
    void FileDigestStopped();

    TPageHost& host_;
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
