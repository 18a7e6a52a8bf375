#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/main_page.h"
#include "hash/hash_algorithm.h"
#include "widgets/dialog_service.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace pondmark {

class TDigestProgress;
class TPageHost;
class TRadioGroup;

// The Compare Two Files page, "TabSheet7": the digests of two files, anywhere, and whether they
// are equal; the files chosen.
class TCompareFilesPage final : public TMainPage {
public:
    explicit TCompareFilesPage(TPageHost& host);

    TRadioGroup* AlgorithmChoice() const override { return AlgorithmChoiceRadioBox5; }
    // The file choices, the comparison and the algorithm are greyed while a long handler runs.
    void EnableStarters(bool enabled) override;

    void btnFileACompareClick();
    void btnFileBCompareClick();
    void btnCompareTwoFilesClick();
    void btnCompareTwoFilesSaveAsClick();
    void AlgorithmChoiceRadioBox5SelectionChanged();
    void CompareTwoHashes(const std::string& digestA, const std::string& digestB);

private:
    // Whether both files are chosen and exist.
    bool BothFilesToCompareExist() const;
    // Picks file A or B into `file` and its label; the file's digest and the verdict, which were of
    // the file chosen before, go back to "...".
    void ChooseFileToCompare(std::optional<std::filesystem::path>& file, QLabel* label, QLabel* digest);
    void ShowComparedDigest(const std::filesystem::path& file, QLabel* label, HashAlgorithm algorithm);
    // Stopped, the comparison shows neither digest nor verdict: the one computed first belongs to
    // no comparison.
    void ComparisonStopped();

    TPageHost& host_;
    // The files chosen, as the system names them.
    std::optional<std::filesystem::path> FileToCompareA;
    std::optional<std::filesystem::path> FileToCompareB;
    TFileDialog SaveDialog5;

    QGroupBox* CompareTwoFilesGroupBox = nullptr;
    QPushButton* btnFileACompare = nullptr;
    QPushButton* btnFileBCompare = nullptr;
    QPushButton* btnCompareTwoFiles = nullptr;
    QPushButton* btnCompareTwoFilesSaveAs = nullptr;
    QLabel* lblFileAName = nullptr;
    QLabel* lblFileBName = nullptr;
    QLabel* lblFileAHash = nullptr;
    QLabel* lblFileBHash = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* lblHashMatchResult = nullptr;
    QStatusBar* StatusBar4 = nullptr;
    TDigestProgress* CompareFilesDigestProgress = nullptr;
    TRadioGroup* AlgorithmChoiceRadioBox5 = nullptr;
};

} // namespace pondmark
