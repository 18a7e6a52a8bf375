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

// Writes the copy run's HTML log, with the main window's caption and the moment `createdAt`
// as the copy log writes moments (no time at midnight); errors name the file.
void SaveCopyHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid,
                     const platform::LocalDateTime& createdAt, const platform::LocaleSettings& locale,
                     std::string_view sourceFolder, std::string_view startText);

// The lines of a copy run's error list.
std::string FailedToCopyLine(std::string_view source, std::string_view sourceDigest);
std::string HashMismatchLine(std::string_view source, std::string_view sourceDigest, std::string_view destination,
                             std::string_view destinationDigest);
// A source that could not be opened, and a folder that could not be listed: why, too.
std::string FailedToReadLine(std::string_view source, std::string_view reason);
std::string FolderNotListedLine(std::string_view folder, std::string_view reason);

// Writes the error list, a line each (names that hold line breaks escaped, so that an entry stays
// one line), as PondmarkErrorsLog.txt in the destination the user chose, with `permissions`;
// returns the file's path. An earlier log is replaced, and so is a link of its name, which is
// never followed. Errors name the file.
std::string SaveCopyErrorLog(const std::string& destinationDir, const std::vector<std::string>& lines,
                             platform::TPermissions permissions, TPathStyle style = kNativePathStyle);

// What a copy run says at its end.
std::string CopySummaryText(int copied, int copyErrors, int mismatches, int zeroByteFiles);

} // namespace pondmark
