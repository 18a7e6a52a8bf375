#include "runs/check/digest_list.h"

#include "format/csv_export.h"
#include "format/digest_text.h"
#include "format/line_escape.h"
#include "hash/file_digest.h"
#include "runs/check/hashdeep_list.h"
#include "runs/check/list_fields.h"
#include "runs/files/files_grid.h"

namespace pondmark {
namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t';
}

std::string_view WithoutLeadingWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    return text;
}

// A digest for `forced` (or of any algorithm when none is) as the list gives it, or the line
// saying the file is empty; its name is yet to come.
std::optional<TListedDigest> Digested(std::string_view digest, std::optional<HashAlgorithm> tag,
                                      std::optional<HashAlgorithm> forced) {
    if (!tag && digest == UpperCaseAscii(kZeroByteFileDigest))
        return TListedDigest{};
    const std::optional<HashAlgorithm> algorithm = tag ? tag : forced ? forced : AlgorithmOfLength(digest.size());
    if (!algorithm || (forced && *forced != *algorithm))
        return std::nullopt;
    std::optional<std::string> upper = DigestField(digest, *algorithm);
    if (!upper)
        return std::nullopt;
    TListedDigest listed;
    listed.Algorithm = algorithm;
    listed.Digest = std::move(*upper);
    listed.AlgorithmGuessed = !tag && !forced;
    return listed;
}

// The entry for `listed`, named; none for a name that no file has.
std::optional<TListedDigest> Named(std::optional<TListedDigest> listed, std::string_view name, bool escaped) {
    std::optional<std::string> plain = escaped ? WithoutEscapes(name) : std::string(name);
    if (!listed || !plain || plain->empty())
        return std::nullopt;
    listed->Name = std::move(*plain);
    return listed;
}

// "SHA256 (NAME) = DIGEST", also as OpenSSL writes it, "SHA256(NAME)= DIGEST".
std::optional<TListedDigest> TaggedLine(std::string_view line, bool escaped, std::optional<HashAlgorithm> forced) {
    for (std::size_t i = 0; i < kHashAlgorithmTags.size(); ++i) {
        if (!line.starts_with(kHashAlgorithmTags[i]))
            continue;
        std::string_view rest = line.substr(kHashAlgorithmTags[i].size());
        if (rest.starts_with(' '))
            rest.remove_prefix(1);
        if (!rest.starts_with('('))
            return std::nullopt;
        rest.remove_prefix(1);
        // No digest holds a bracket: the last one ends the name.
        const std::size_t close = rest.rfind(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view equals = WithoutLeadingWhite(rest.substr(close + 1));
        if (!equals.starts_with('='))
            return std::nullopt;
        return Named(Digested(WithoutLeadingWhite(equals.substr(1)), static_cast<HashAlgorithm>(i), forced),
                     rest.substr(0, close), escaped);
    }
    return std::nullopt;
}

// "DIGEST  NAME", "DIGEST *NAME", "DIGEST NAME"; the blank after the digest may be a tab.
using TUntaggedForm = TListLines::TUntaggedForm;

std::optional<TListedDigest> UntaggedLine(std::string_view line, bool escaped, std::optional<HashAlgorithm> forced,
                                          TUntaggedForm& form) {
    const std::string zero = UpperCaseAscii(kZeroByteFileDigest);
    const std::size_t end = line.starts_with(zero) ? zero.size() : line.find_first_of(" \t");
    if (end == std::string_view::npos || end + 1 >= line.size() || !IsWhite(line[end]))
        return std::nullopt;
    std::optional<TListedDigest> listed = Digested(line.substr(0, end), std::nullopt, forced);
    if (!listed)
        return std::nullopt;
    std::string_view name = line.substr(end + 1);
    // A name of one character has no flag before it.
    const bool flagged = name.size() > 1 && (name.front() == ' ' || name.front() == '*');
    if (!flagged && form == TUntaggedForm::Flagged)
        return std::nullopt;
    if (flagged && form != TUntaggedForm::Reversed) {
        form = TUntaggedForm::Flagged;
        name.remove_prefix(1);
    } else {
        form = TUntaggedForm::Reversed;
    }
    return Named(std::move(listed), name, escaped);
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

} // namespace

TListLine TListLines::Read(std::string_view line) {
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (first_) {
        first_ = false;
        if (IsHashdeepFirstLine(line))
            hashdeep_ = std::make_shared<THashdeepLines>(forced_);
    }
    if (hashdeep_)
        return hashdeep_->Read(line);
    if (TrimBlanks(line).empty() || line.starts_with('#') || IsFilesSummary(line))
        return {TListLine::Ignored, {}};
    if (HoldsNul(line))
        return {TListLine::Malformed, {}};
    line = WithoutLeadingWhite(line);
    const bool escaped = line.starts_with('\\');
    if (escaped)
        line.remove_prefix(1);
    std::optional<TListedDigest> listed = TaggedLine(line, escaped, forced_);
    if (!listed)
        listed = UntaggedLine(line, escaped, forced_, form_);
    return listed ? TListLine{TListLine::Entry, std::move(*listed)} : TListLine{TListLine::Malformed, {}};
}

// A FileS CSV log: its first line names the program and when it was made, its second is the
// header of the FileS grid.
bool IsFilesCsvLogStart(std::string_view first, std::string_view second, std::string& made) {
    constexpr std::string_view kGenerated = ". Log generated: ";
    const std::size_t generated = first.find(kGenerated);
    if (!first.starts_with("Pondmark v") || generated == std::string_view::npos ||
        !(std::string(second) + "\n").starts_with(GridCsvText(NewFilesGrid(), "").substr(2)))
        return false;
    made = first.substr(generated + kGenerated.size());
    if (made.ends_with('\r'))
        made.pop_back();
    return true;
}

TListLine ReadCsvLogRecord(const std::vector<std::string>& fields, std::optional<HashAlgorithm> forced) {
    if (fields.size() != static_cast<std::size_t>(NewFilesGrid().ColCount()) ||
        HoldsNul(fields[kFilesPath] + fields[kFilesFileName]))
        return {TListLine::Malformed, {}};
    // Rows of files without a digest (not hashed, unreadable, not regular) check nothing.
    std::optional<TListedDigest> listed = Named(Digested(fields[kFilesHashValue], std::nullopt, forced),
                                                fields[kFilesPath] + fields[kFilesFileName], false);
    return listed ? TListLine{TListLine::Entry, std::move(*listed)} : TListLine{TListLine::Ignored, {}};
}

} // namespace pondmark
