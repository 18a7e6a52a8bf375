#pragma once

#include <string>
#include <string_view>

#include "format/string_grid.h"

namespace pondmark {

// The text with &, <, > and " written as HTML character references.
std::string HtmlEscape(std::string_view text);

// Grid row `row` as the logs' tables hold it: "<tr>", a line "<td>" + cell + "</td>" for each
// column, "</tr>"; every line ended by CR LF. Row 0 gives the title row's cells, not the titles.
std::string HtmlTableRow(const TStringGrid& grid, int row);

// Every row of the grid from the title row on, as HtmlTableRow writes each.
std::string HtmlTableRows(const TStringGrid& grid);

} // namespace pondmark
