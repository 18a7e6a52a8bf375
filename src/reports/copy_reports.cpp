/*
 * Writes a copy run's log from its stored rows straight into a streamed report, without building
 * the whole text first. Both writers put the head first, then the rows, and commit last.
 */
#include "reports/copy_reports.h"

#include "format/copy_logs.h"
#include "format/csv_export.h"
#include "format/date_time_text.h"
#include "format/product.h"
#include "platform/file_errors.h"
#include "reports/streamed_report.h"

namespace pondmark {
namespace {

// Rows hands over the log in pieces, each written as it comes. A failure is thrown under the
// report's name, which passes over the caller's Commit, so a log with missing rows is not
// committed.
void WriteRows(TStreamedReport& report, TCopyLogRows& rows, TCopyLogRows::TLog log) {
    std::error_code error;
    rows.Rows(
        log, [&report](std::string_view piece) { report.Write(piece); }, error);
    if (error)
        throw WriteErrorOf(report.Name(), error);
}

} // namespace

void SaveCopyCsvLog(const std::filesystem::path& fileName, TCopyLogRows& rows, std::string_view createdAt) {
    TStreamedReport report(fileName);
    report.Write(CsvLogFirstLine(createdAt) + "\r\n");
    WriteRows(report, rows, TCopyLogRows::Csv);
    report.Commit();
}

void SaveCopyHtmlLog(const std::filesystem::path& fileName, TCopyLogRows& rows,
                     const platform::LocalDateTime& createdAt, const platform::LocaleSettings& locale,
                     std::string_view sourceFolder, std::string_view startText) {
    TStreamedReport report(fileName);
    report.Write(CopyHtmlPageHead(kMainWindowCaption, FormatShortDateAndTimeUnlessMidnight(createdAt, locale),
                                  sourceFolder, startText));
    WriteRows(report, rows, TCopyLogRows::Html);
    report.Write(CopyHtmlPageEnd());
    report.Commit();
}

} // namespace pondmark
