#pragma once

#include "format/string_grid.h"

namespace pondmark {

// Puts the whole grid on the clipboard as plain text, replacing what was there.
void CopyGridToClipboard(const TStringGrid& grid);

} // namespace pondmark
