#pragma once

#include <iosfwd>
#include <string_view>

#include "format/line_escape.h"

namespace pondmark::cli {

// Writes "pondmark-cli: " and the message on one line of its own, its control characters shown
// as escapes: names in it cannot make lines that pass for the program's own, nor redraw the line
// on a terminal.
void ReportError(std::ostream& err, std::string_view message);

} // namespace pondmark::cli
