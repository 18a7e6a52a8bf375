#pragma once

#include <functional>
#include <string>
#include <vector>

#include "format/string_grid.h"

namespace pondmark {

// Sorts the FileS grid by Hash Value and marks every digested row whose digest equals the one
// of the digested row above it: "Yes, of file " and that row's File Name. Returns the names
// (Path and File Name) of the files above each mark, sorted and unique without regard to case:
// of each group of equal digests, the last row is the file kept.
std::vector<std::string> MarkDuplicates(TStringGrid& grid);

// Deletes the named files outright, in list order, passing over those that cannot be deleted or
// are read-only; `deleting` is told each name first. Returns how many were deleted.
int DeleteDuplicates(const std::vector<std::string>& names, const std::function<void(const std::string&)>& deleting);

} // namespace pondmark
