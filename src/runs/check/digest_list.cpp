/*
 * Turns the text of a digest list into one result for each line, or for each data row of a FileS
 * CSV log: an entry to check, something to pass over, or a malformed line. ReadDigestList picks
 * the format once for the whole text. Text lines are tried as the tagged form and then as the
 * plain form, and both, like the CSV rows, end in Digested, which alone decides whether a name and
 * digest are acceptable. A refusal travels up as an empty optional, and the caller chooses what
 * kind of line that makes.
 */
#include "runs/check/digest_list.h"

#include <algorithm>

#include "format/csv_export.h"
#include "format/digest_text.h"
#include "format/line_escape.h"
#include "hash/file_digest.h"
#include "runs/files/files_grid.h"

namespace pondmark {
namespace {

// The order must follow the values of HashAlgorithm, because TaggedLine casts the index of the
// matching tag to it.
constexpr std::string_view kTags[] = {"MD5", "SHA1", "SHA256", "SHA512"};

// Hashes a text with every algorithm just to compare lengths, as a digest's length does not depend
// on what was hashed. So 40 digits give SHA-1 and 64 give SHA-256, while 41 give nothing.
std::optional<HashAlgorithm> AlgorithmOfLength(std::size_t hexDigits) {
    for (const HashAlgorithm algorithm : kHashAlgorithms)
        if (DigestOfBytesHex("", algorithm).size() == hexDigits)
            return algorithm;
    return std::nullopt;
}

bool IsHex(std::string_view text) {
    // The test for empty text is needed because all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// A digest for `forced` (or of any algorithm when none is) as the list gives it, or the line
// saying the file is empty.
std::optional<TListedDigest> Digested(std::string_view digest, std::string_view name, bool escaped,
                                      std::optional<HashAlgorithm> tag, std::optional<HashAlgorithm> forced) {
    std::optional<std::string> plain = escaped ? WithoutEscapes(name) : std::string(name);
    if (!plain || plain->empty())
        return std::nullopt;
    // Must come before the hex test, which this phrase would fail. The entry carries no algorithm,
    // even when one is forced, and that absence tells the checker to test for an empty file.
    if (!tag && digest == UpperCaseAscii(kZeroByteFileDigest))
        return TListedDigest{std::move(*plain), std::nullopt, {}};
    // A tag outranks the length, yet the length must still fit it: a line tagged SHA256 with 40
    // digits is refused, and so is one whose tag differs from `forced`.
    const std::optional<HashAlgorithm> algorithm = tag ? tag : AlgorithmOfLength(digest.size());
    if (!IsHex(digest) || !algorithm || (forced && *forced != *algorithm) ||
        DigestOfBytesHex("", *algorithm).size() != digest.size())
        return std::nullopt;
    return TListedDigest{std::move(*plain), algorithm, UpperCaseAscii(digest)};
}

// "SHA256 (NAME) = DIGEST".
std::optional<TListedDigest> TaggedLine(std::string_view line, bool escaped, std::optional<HashAlgorithm> forced) {
    for (std::size_t i = 0; i < std::size(kTags); ++i) {
        const std::string open = std::string(kTags[i]) + " (";
        // Searched from the end, so that a name may itself hold the separator: in "MD5 (a) = b) =
        // DIGEST" the name is "a) = b".
        const std::size_t close = line.rfind(") = ");
        if (!line.starts_with(open) || close == std::string_view::npos || close < open.size())
            continue;
        return Digested(line.substr(close + 4), line.substr(open.size(), close - open.size()), escaped,
                        static_cast<HashAlgorithm>(i), forced);
    }
    return std::nullopt;
}

// "DIGEST  NAME", "DIGEST *NAME".
std::optional<TListedDigest> PlainLine(std::string_view line, bool escaped, std::optional<HashAlgorithm> forced) {
    const std::size_t zero = UpperCaseAscii(kZeroByteFileDigest).size();
    // A digest ends at the first blank, but the phrase for an empty file has blanks of its own, so
    // its full length is taken instead.
    std::size_t end = line.find(' ');
    if (line.starts_with(UpperCaseAscii(kZeroByteFileDigest)))
        end = zero;
    // The length test comes first so that line[end + 1] exists. A line that stops right after the
    // two separators passes here with an empty name, which Digested refuses.
    if (end == std::string_view::npos || end + 2 > line.size() || (line[end + 1] != ' ' && line[end + 1] != '*'))
        return std::nullopt;
    return Digested(line.substr(0, end), line.substr(end + 2), escaped, std::nullopt, forced);
}

// No file name holds a NUL: the system would end the name there, and another file be checked.
bool HoldsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// The lines `files` ends its list with: "2 files digested, ..." and "1 duplicate file (...)".
bool IsFilesSummary(std::string_view line) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos)
        return false;
    const std::string_view rest = line.substr(digits);
    return rest.starts_with(" files digested, ") || rest.starts_with(" file digested, ") ||
           rest == " duplicate files (all but one of each group)" ||
           rest == " duplicate file (all but one of each group)";
}

TListLine LineOf(std::string_view line, std::optional<HashAlgorithm> forced) {
    // Lists with CRLF line ends leave the '\r' here; kept, it would become part of the name or the
    // digest.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (TrimBlanks(line).empty() || line.starts_with('#') || IsFilesSummary(line))
        return {TListLine::Ignored, {}};
    if (HoldsNul(line))
        return {TListLine::Malformed, {}};
    // The mark stands before the whole line, not before the name, so it has to go before either
    // form is tried.
    const bool escaped = line.starts_with('\\');
    if (escaped)
        line.remove_prefix(1);
    std::optional<TListedDigest> listed = TaggedLine(line, escaped, forced);
    if (!listed)
        listed = PlainLine(line, escaped, forced);
    return listed ? TListLine{TListLine::Entry, std::move(*listed)} : TListLine{TListLine::Malformed, {}};
}

// A FileS CSV log: its first line names the program and when it was made, its second is the
// header of the FileS grid.
bool IsFilesCsvLog(std::string_view text) {
    const std::size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    // The expected header is generated from the grid, so a change to its columns also changes
    // which logs are recognised. Without a line break firstEnd + 1 wraps to 0, which keeps substr
    // in range.
    return first.starts_with("Pondmark v") && first.find(". Log generated: ") != std::string_view::npos &&
           text.substr(firstEnd + 1).starts_with(GridCsvText(NewFilesGrid(), "").substr(2));
}

std::vector<TListLine> CsvLogLines(std::string_view text, std::optional<HashAlgorithm> forced) {
    std::vector<TListLine> lines;
    const std::vector<std::vector<std::string>> records = CsvRecords(text);
    // The log line and the header are no rows.
    for (std::size_t i = 2; i < records.size(); ++i) {
        const std::vector<std::string>& fields = records[i];
        // The count is tested first, because the fields are then read by fixed column index.
        if (fields.size() != static_cast<std::size_t>(NewFilesGrid().ColCount()) ||
            HoldsNul(fields[kFilesPath] + fields[kFilesFileName])) {
            lines.push_back({TListLine::Malformed, {}});
            continue;
        }
        // Rows of files without a digest (not hashed, unreadable, not regular) check nothing.
        std::optional<TListedDigest> listed =
            Digested(fields[kFilesHashValue], fields[kFilesPath] + fields[kFilesFileName], false, std::nullopt, forced);
        lines.push_back(listed ? TListLine{TListLine::Entry, std::move(*listed)} : TListLine{TListLine::Ignored, {}});
    }
    return lines;
}

} // namespace

std::vector<TListLine> ReadDigestList(std::string_view text, std::optional<HashAlgorithm> forced) {
    if (IsFilesCsvLog(text))
        return CsvLogLines(text, forced);
    std::vector<TListLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(LineOf(text.substr(0, end), forced));
        // The last line may lack a line break, and a final line break adds no extra line.
        // Passed-over lines get a result too, so for a plain list the index plus one is the line
        // number.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

} // namespace pondmark
