#pragma once

// The reports and logs the program saves: each is made as text by format/ and written whole or
// not at all.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "format/comparison_html_page.h"
#include "format/copy_paths.h"
#include "format/string_grid.h"
#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "platform/output_folder.h"
#include "runs/copy/copy_error_list.h"

namespace pondmark {

// Writes the comparison's HTML log; errors name the file.
void SaveComparisonHtmlLog(const std::filesystem::path& fileName, const TStringGrid& gridA, const TStringGrid& gridB,
                           const TComparisonPageTexts& texts);

// Writes the copy run's HTML log, with the main window's caption and the moment `createdAt`
// as the copy log writes moments (no time at midnight); errors name the file.
void SaveCopyHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid,
                     const platform::LocalDateTime& createdAt, const platform::LocaleSettings& locale,
                     std::string_view sourceFolder, std::string_view startText);

// Writes the error list, a line each (names that hold line breaks escaped, so that an entry stays
// one line), as PondmarkErrorsLog.txt in the destination the user chose, with `permissions`;
// returns the file's path. An earlier log is replaced, and so is a link of its name, which is
// never followed. Errors name the file.
std::string SaveCopyErrorLog(const std::string& destinationDir, const TCopyErrorList& lines,
                             platform::TPermissions permissions, TPathStyle style = kNativePathStyle);

// Writes the grid's CSV log (GridCsvText with CsvLogFirstLine) to the file, replacing any file of
// that name; errors name the file.
void SaveOutputAsCSV(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt);

// Writes the FileS run's HTML log, with the main window's caption, as the page and pondmark-cli
// save it; errors name the file.
void SaveFilesHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt,
                      std::string_view folder);

// Writes the HTML log of a list's check, with the main window's caption; errors name the file.
void SaveVerifyHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt,
                       std::string_view list, std::string_view counts);

} // namespace pondmark
