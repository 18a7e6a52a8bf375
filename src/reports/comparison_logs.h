#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/comparison_html_page.h"
#include "format/string_grid.h"
#include "reports/streamed_report.h"

namespace pondmark {

// What a comparison's logs are to be called; any may be missing.
struct TComparisonLogNames {
    std::optional<std::filesystem::path> CsvA;
    std::optional<std::filesystem::path> CsvB;
    std::optional<std::filesystem::path> Html;
};

// A directory comparison's two CSV logs and its HTML page, written row by row as the run tells
// its rows, A's and then B's, so that the run keeps no grid for them: the bytes are those of
// SaveOutputAsCSV and SaveComparisonHtmlLog with the moment given. The files are made when the
// first row comes, once both trees are listed, so that a listing never meets a log being written,
// whatever name the file system gives it meanwhile. Each log is named only when Finish finds it
// whole; one that cannot be made or written takes nothing from the others, and Finish tells its
// error.
class TComparisonLogs {
public:
    // `titlesA` and `titlesB` give the grids' CSV headers and title rows; texts.Result is not read.
    TComparisonLogs(const TComparisonLogNames& names, const TStringGrid& titlesA, const TStringGrid& titlesB,
                    const TComparisonPageTexts& texts);

    // Grid row `row` (1 or more) as the next row of grid A's logs.
    void RowOfA(const TStringGrid& grid, int row);
    // Every row of A is told: `rowsOfA` in all. B's rows follow.
    void EndOfA(int rowsOfA);
    void RowOfB(const TStringGrid& grid, int row);
    // Ends and names each log, the page with B's total and the verdict. Returns the errors, one
    // line each, naming their files.
    std::vector<std::string> Finish(int rowsOfB, std::string_view result);

private:
    // Makes the files, once.
    void Begin();

    TComparisonLogNames names_;
    std::string createdAt_;
    std::string folderA_;
    std::string folderB_;
    TStringGrid titlesA_;
    bool begun_ = false;
    std::vector<std::string> errors_;
    std::optional<TStreamedReport> csvA_;
    std::optional<TStreamedReport> csvB_;
    std::optional<TStreamedReport> html_;
    TStringGrid titlesB_;
};

} // namespace pondmark
