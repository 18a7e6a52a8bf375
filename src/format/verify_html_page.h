#pragma once

#include <string>
#include <string_view>

#include "format/string_grid.h"

namespace pondmark {

// The HTML page of a list's check: the log line, the list, what the check came to, then a table
// of every grid row from the title row on, each cell on a line of its own; every line ends with
// CR LF.
std::string VerifyHtmlPage(const TStringGrid& grid, std::string_view caption, std::string_view createdAt,
                           std::string_view list, std::string_view counts);

} // namespace pondmark
