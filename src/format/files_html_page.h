#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "format/string_grid.h"

namespace pondmark {

// The HTML page of a FileS run: the log line, the folder, then a table of every grid row from
// the (empty) title row on, each cell on a line of its own; every line ends with CR LF.
std::string FilesHtmlPage(const TStringGrid& grid, std::string_view caption, std::string_view createdAt,
                          std::string_view folder);

// The page in pieces, for a report written as its run goes: the lines before the first table
// row, then each row as HtmlTableRow writes it (the empty title row first), then these last lines.
std::string FilesHtmlPageHead(std::string_view caption, std::string_view createdAt, std::string_view folder);
std::string FilesHtmlPageEnd();

} // namespace pondmark
