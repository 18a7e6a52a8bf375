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

// The page in pieces, for a report written as its run goes: the lines before Table A's rows, then
// each of its rows as HtmlTableRow writes them (the empty title row first), the lines between the
// tables, Table B's rows alike, and the last lines; texts.Result plays no part in the head.
std::string ComparisonHtmlPageHead(const TComparisonPageTexts& texts);
std::string ComparisonHtmlPageBetween(int rowsOfA);
std::string ComparisonHtmlPageEnd(int rowsOfB, std::string_view result);

} // namespace pondmark
