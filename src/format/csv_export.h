#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "format/string_grid.h"

namespace pondmark {

// A CSV field: inside double quotes, with its quotes doubled, when it holds a double quote, a
// comma, a space or a character below 32; as it is otherwise.
std::string CsvField(std::string_view text);

// The grid as CSV: `firstLine` unquoted, the header (the fixed column's title-row cell, then
// every column's title) and every data row in the grid's current order, each line ended by
// CR LF. Hidden columns are written too.
std::string GridCsvText(const TStringGrid& grid, std::string_view firstLine);

// The line of GridCsvText for grid row `row`: the header for row 0. A report written as its run
// goes writes its lines one by one.
std::string GridCsvLine(const TStringGrid& grid, int row);

// The first line of every grid's CSV log: the main window's caption, ". Log generated: " and
// `createdAt`, the moment in the user's short date and long time.
std::string CsvLogFirstLine(std::string_view createdAt);

// The records of a CSV text as CsvField writes its fields: a field in double quotes may hold
// commas, line breaks and doubled quotes. A record ends with LF or CR LF.
std::vector<std::vector<std::string>> CsvRecords(std::string_view text);

} // namespace pondmark
