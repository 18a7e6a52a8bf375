/*
 * Saves finished reports in one go. The grid writers build their complete text in memory and hand
 * it to SaveTextFile, so an exception while building leaves the file untouched. The copy error log
 * differs: it goes line by line through a streamed report into a folder opened beforehand.
 */
#include "reports/report_files.h"

#include "format/copy_logs.h"
#include "format/csv_export.h"
#include "format/date_time_text.h"
#include "format/files_html_page.h"
#include "format/line_escape.h"
#include "format/product.h"
#include "format/verify_html_page.h"
#include "platform/file_errors.h"
#include "platform/path_text.h"
#include "reports/streamed_report.h"
#include "reports/text_file.h"

namespace pondmark {

void SaveComparisonHtmlLog(const std::filesystem::path& fileName, const TStringGrid& gridA, const TStringGrid& gridB,
                           const TComparisonPageTexts& texts) {
    SaveTextFile(fileName, ComparisonHtmlPage(gridA, gridB, texts));
}

void SaveCopyHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid,
                     const platform::LocalDateTime& createdAt, const platform::LocaleSettings& locale,
                     std::string_view sourceFolder, std::string_view startText) {
    SaveTextFile(fileName,
                 CopyHtmlPage(grid, kMainWindowCaption, FormatShortDateAndTimeUnlessMidnight(createdAt, locale),
                              sourceFolder, startText));
}

// Returns the full path of the log it made. The report itself gets the open folder and only the
// last part of that path, with the permissions to give the file.
std::string SaveCopyErrorLog(const std::string& destinationDir, const TCopyErrorList& lines,
                             platform::TPermissions permissions, TPathStyle style) {
    const std::string name = ErrorLogPathOf(destinationDir, style);
    std::error_code error;
    const std::shared_ptr<const platform::TOutputFolder> folder = platform::TOutputFolder::Open(destinationDir, error);
    // The error names the log that could not be made, though it was the folder that failed to
    // open.
    if (!folder)
        throw CreateErrorOf(platform::PathOfText(name), error);
    TStreamedReport log(folder, NameOf(name, style), permissions);
    // Each entry is put through OnOneLine before its line end is added, so that three entries give
    // three lines. An empty list writes nothing, but the log is still committed.
    for (const std::string& line : lines)
        log.Write(OnOneLine(line) + "\r\n");
    log.Commit();
    return name;
}

void SaveOutputAsCSV(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt) {
    // The first line goes in without a line end, unlike in the streamed CSV logs, which add it
    // themselves.
    SaveTextFile(fileName, GridCsvText(grid, CsvLogFirstLine(createdAt)));
}

void SaveFilesHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt,
                      std::string_view folder) {
    SaveTextFile(fileName, FilesHtmlPage(grid, kMainWindowCaption, createdAt, folder));
}

void SaveVerifyHtmlLog(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt,
                       std::string_view list, std::string_view counts) {
    SaveTextFile(fileName, VerifyHtmlPage(grid, kMainWindowCaption, createdAt, list, counts));
}

} // namespace pondmark
