#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "format/string_grid.h"

namespace pondmark {

// What the comparison's HTML page shows besides its two grids.
struct TComparisonPageTexts {
    std::string_view CreatedAt; // the user's short date and long time
    std::string_view FolderA;   // the folder labels as they stand
    std::string_view FolderB;
    std::string_view Result; // the verdict label
};

// The HTML page of a directory comparison: the log line, both folders, Table A and Table B with
// their totals, and the result; every line ends with CR LF.
std::string ComparisonHtmlPage(const TStringGrid& gridA, const TStringGrid& gridB, const TComparisonPageTexts& texts);

} // namespace pondmark
