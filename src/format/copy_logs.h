#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "format/copy_paths.h"
#include "format/string_grid.h"
#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "platform/output_folder.h"

namespace pondmark {

// The HTML log of a copy run: the log line, the source folder, the run's start, then a table
// of every grid row from the (empty) title row on, each cell on a line of its own; every line
// ends with CR LF, and the start's paragraph spans two.
std::string CopyHtmlPage(const TStringGrid& grid, std::string_view caption, std::string_view createdAt,
                         std::string_view sourceFolder, std::string_view startText);
// The page in pieces, for a log whose rows are set aside as the run goes: the lines before the
// grid's first row, then each row as HtmlTableRow writes it (the empty title row first), then
// these last lines.
std::string CopyHtmlPageHead(std::string_view caption, std::string_view createdAt, std::string_view sourceFolder,
                             std::string_view startText);
std::string_view CopyHtmlPageEnd();

// The lines of a copy run's error list.
std::string FailedToCopyLine(std::string_view source, std::string_view sourceDigest);
std::string HashMismatchLine(std::string_view source, std::string_view sourceDigest, std::string_view destination,
                             std::string_view destinationDigest);
// A source that could not be opened, and a folder that could not be listed: why, too.
std::string FailedToReadLine(std::string_view source, std::string_view reason);
std::string FolderNotListedLine(std::string_view folder, std::string_view reason);

// What a copy run says at its end.
std::string CopySummaryText(int copied, int copyErrors, int mismatches, int zeroByteFiles);

} // namespace pondmark
