#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "hash/hash_algorithm.h"
#include "widgets/dialog_service.h"
#include "widgets/handler_guard.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QWidget;

namespace pondmark {

class TDigestProgress;
class TLiveDigest;
class TMainForm;
class TRadioGroup;

// The Compare Two Files page, "TabSheet7": its controls, as the window's handlers reach them, and
// the files chosen.
struct TCompareFilesPage {
    // `decimalSeparator` is the one the digests' progress shows sizes with.
    QWidget* Build(const std::string& decimalSeparator);
    // The page's events go to the window's handlers.
    void Connect(const THandlerConnector<TMainForm>& connect);
    // Whether both files are chosen and exist.
    bool BothFilesToCompareExist() const;
    // Picks file A or B into `file` and its label; the file's digest and the verdict, which were of
    // the file chosen before, go back to "...".
    void ChooseFileToCompare(TDialogService& dialogs, TFileDialog& openDialog,
                             std::optional<std::filesystem::path>& file, QLabel* label, QLabel* digest);
    void ShowComparedDigest(TLiveDigest& digests, const std::filesystem::path& file, QLabel* label,
                            HashAlgorithm algorithm);
    // The names, digests and verdict as they stand, saved as text where the user chooses.
    void SaveComparison(TDialogService& dialogs);
    // Stopped, the comparison shows neither digest nor verdict: the one computed first belongs to
    // no comparison.
    void ComparisonStopped();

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
