#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/string_grid.h"
#include "reports/streamed_report.h"

namespace pondmark {

// What a run's logs are to be called; either may be missing.
struct TGridLogNames {
    std::optional<std::filesystem::path> Csv;
    std::optional<std::filesystem::path> Html;
};

// A grid's CSV log and its HTML page, written row by row as the run tells its rows, so that a run
// keeps no grid for them: the bytes are those of the whole-grid writers (SaveOutputAsCSV and the
// page's own) with the moment they were begun. Each log is made, and its header written, at once;
// both are named only when Finish finds them whole. A log that cannot be made or written takes
// nothing from the run or from the other log: Finish tells its error.
class TGridLogs {
public:
    // `titles` gives the CSV header and the HTML title row; `htmlHead` and `htmlEnd` are the lines
    // of the page around its table rows.
    TGridLogs(const TGridLogNames& names, const TStringGrid& titles, std::string_view createdAt, std::string htmlHead,
              std::string htmlEnd);

    // Every log made has no name until Finish: a walk meanwhile meets none of them.
    bool HaveNoNames() const;
    // Grid row `row` (1 or more) as the next row of both logs.
    void Row(const TStringGrid& grid, int row);
    // `count` more rows with empty cells.
    void EmptyRows(int count);
    // Ends and names each log; a log that cannot be written leaves the other to be written all
    // the same. Returns the errors, one line each, naming their files.
    std::vector<std::string> Finish();

private:
    std::vector<std::string> errors_;
    std::optional<TStreamedReport> csv_;
    std::optional<TStreamedReport> html_;
    std::string htmlEnd_;
    TStringGrid empty_;
};

} // namespace pondmark
