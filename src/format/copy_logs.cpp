/*
 * Words the texts of a copy run: an HTML page of its grid, one-line messages for its errors and a
 * closing summary. The page is a head, the grid's rows and an end. The head opens the html, body
 * and table tags that the end closes, so the rows must come between the two. The functions keep no
 * state and return text, leaving the writing to the caller.
 */
#include "format/copy_logs.h"

#include "format/date_time_text.h"
#include "format/html_text.h"
#include "format/line_escape.h"
#include "format/product.h"
#include "platform/file_errors.h"
#include "platform/path_text.h"

namespace pondmark {

std::string CopyHtmlPageHead(std::string_view caption, std::string_view createdAt, std::string_view sourceFolder,
                             std::string_view startText) {
    std::string page;
    // Takes a view, so the joined strings passed below need to live only until the call returns.
    const auto line = [&page](std::string_view text) { page.append(text).append("\r\n"); };
    line("<html>");
    line("<title> Pondmark HTML Output </title>");
    line("<body>");
    // Captions, times and folder names may hold "&" or "<", so they are escaped before they go
    // between the tags.
    line("<p><strong>" + HtmlEscape(caption) + ". Log Created: " + HtmlEscape(createdAt) + "</strong></p>");
    line("<p><strong>File and Hash listing for: " + HtmlEscape(sourceFolder) + "</strong></p>");
    line("<p>System date & time was " + HtmlEscape(startText) + "\r\n</p>");
    line("<br />");
    line("<table border=1>");
    // The heading cells and row stay open, as readers of these logs know them.
    for (std::string_view heading : {"<tr>", "<td>ID", "<td>Source Name", "<td>Source Hash", "<td>Destination Name",
                                     "<td>Destination Hash", "<td>Source Date Attributes"})
        line(heading);
    return page;
}

// The view is of a string literal, so it stays valid for as long as the program runs.
std::string_view CopyHtmlPageEnd() {
    return "</table>\r\n</body>\r\n</html>\r\n";
}

std::string CopyHtmlPage(const TStringGrid& grid, std::string_view caption, std::string_view createdAt,
                         std::string_view sourceFolder, std::string_view startText) {
    return CopyHtmlPageHead(caption, createdAt, sourceFolder, startText) + HtmlTableRows(grid) +
           std::string(CopyHtmlPageEnd());
}

// Plain text, so nothing is escaped, and no line end is added. An empty digest leaves a blank at
// the end.
std::string FailedToCopyLine(std::string_view source, std::string_view sourceDigest) {
    return "Failed to copy: " + std::string(source) + " " + std::string(sourceDigest);
}

std::string HashMismatchLine(std::string_view source, std::string_view sourceDigest, std::string_view destination,
                             std::string_view destinationDigest) {
    return "Hash mismatch. Source file " + std::string(source) + " " + std::string(sourceDigest) +
           " Hash of copied file: " + std::string(destination) + " " + std::string(destinationDigest);
}

std::string FailedToReadLine(std::string_view source, std::string_view reason) {
    return "Failed to read: " + std::string(source) + " " + std::string(reason);
}

std::string FolderNotListedLine(std::string_view folder, std::string_view reason) {
    return "Failed to list folder: " + std::string(folder) + " " + std::string(reason);
}

// The counts are printed as passed: copied is not adjusted here to the zero-based wording.
std::string CopySummaryText(int copied, int copyErrors, int mismatches, int zeroByteFiles) {
    return "Files copied (zero based counter): " + std::to_string(copied) +
           ". Copy errors : " + std::to_string(copyErrors) + ". Hash mismatches: " + std::to_string(mismatches) +
           ". Zero byte files: " + std::to_string(zeroByteFiles);
}

} // namespace pondmark
