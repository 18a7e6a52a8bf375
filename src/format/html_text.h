#pragma once

#include <string>
#include <string_view>

#include "format/string_grid.h"

namespace pondmark {

// The text with &, <, > and " written as HTML character references.
std::string HtmlEscape(std::string_view text);

// Every row of the grid from the title row on, as the logs' tables hold them: "<tr>", a line
// "<td>" + cell + "</td>" for each column, "</tr>"; every line ended by CR LF.
std::string HtmlTableRows(const TStringGrid& grid);

} // namespace pondmark
