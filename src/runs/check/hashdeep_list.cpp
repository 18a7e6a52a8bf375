/*
 * Takes a hashdeep list apart line by line. A column line is turned into a vector of columns,
 * which Read keeps in columns_, and each later row is cut at its commas by that vector. Lines must
 * therefore come in list order, since what a row means depends on the last column line before it.
 * A row that does not fit its columns comes back as Malformed rather than raising.
 */
#include "runs/check/hashdeep_list.h"

#include <charconv>
#include <iterator>

#include "format/digest_text.h"
#include "runs/check/list_fields.h"

namespace pondmark {
namespace {

constexpr std::string_view kFirstLine = "%%%% HASHDEEP-1.0";
constexpr std::string_view kHeaderMark = "%%%% ";
constexpr std::string_view kSizeColumn = "size";
constexpr std::string_view kNameColumn = "filename";
// hashdeep's columns of the program's algorithms, in item order: it has none of SHA-512.
constexpr std::string_view kDigestColumns[] = {"md5", "sha1", "sha256"};

using TColumn = THashdeepLines::TColumn;

// The index into kDigestColumns is cast straight to HashAlgorithm, so the two orders must stay
// alike. An unknown name gives an Other column, which still takes up a field in each row.
TColumn ColumnNamed(std::string_view name) {
    if (name == kSizeColumn)
        return {TColumn::Size};
    for (std::size_t i = 0; i < std::size(kDigestColumns); ++i)
        if (name == kDigestColumns[i])
            return {TColumn::Digest, static_cast<HashAlgorithm>(i)};
    return {};
}

// The columns a column line names before the file name; none when the file name is not last, or
// a size or a digest is named twice (which of the two would a row mean?).
std::optional<std::vector<TColumn>> ColumnsOf(std::string_view line) {
    std::vector<TColumn> columns;
    unsigned named = 0; // a bit for the size, one for each algorithm
    // Read calls this only for lines that start with the mark, so substr cannot run past the end.
    std::string_view rest = line.substr(kHeaderMark.size());
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1)) {
        const TColumn column = ColumnNamed(rest.substr(0, comma));
        // For "size,md5,sha256,filename" the bits are 1, 2 and 8. Other columns have no bit, so
        // they may be repeated.
        const unsigned bit = column.Kind == TColumn::Size     ? 1u
                             : column.Kind == TColumn::Digest ? 2u << static_cast<int>(column.Algorithm)
                                                              : 0u;
        if ((named & bit) != 0)
            return std::nullopt;
        named |= bit;
        columns.push_back(column);
    }
    if (rest != kNameColumn)
        return std::nullopt;
    return columns;
}

std::optional<std::uint64_t> SizeField(std::string_view text) {
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole field must be digits: "12x" stops early, and a number beyond 64 bits sets the
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return size;
}

TListLine RowOf(std::string_view row, const std::vector<TColumn>& columns, std::optional<HashAlgorithm> forced) {
    const TListLine malformed{TListLine::Malformed, {}};
    TListedDigest listed;
    std::vector<TFurtherDigest> digests;
    for (const TColumn& column : columns) {
        // With two columns, "5,<digest>,a,b.txt" leaves "a,b.txt" as the name, because only as
        // many commas are cut as there are columns.
        const std::size_t comma = row.find(',');
        if (comma == std::string_view::npos)
            return malformed;
        const std::string_view field = row.substr(0, comma);
        row.remove_prefix(comma + 1);
        if (column.Kind == TColumn::Size && !(listed.Size = SizeField(field)))
            return malformed;
        if (column.Kind != TColumn::Digest)
            continue;
        // Read even when another algorithm is forced, so a bad digest in an unused column still
        // makes the row malformed.
        std::optional<std::string> digest = DigestField(field, column.Algorithm);
        if (!digest)
            return malformed;
        if (!forced || *forced == column.Algorithm)
            digests.push_back({column.Algorithm, std::move(*digest)});
    }
    // A row that only gives a size proves nothing of the contents.
    if (digests.empty() || row.empty())
        return malformed;
    listed.Name = std::string(row);
    listed.Algorithm = digests.front().Algorithm;
    listed.Digest = std::move(digests.front().Digest);
    listed.FurtherDigests.assign(std::make_move_iterator(digests.begin() + 1), std::make_move_iterator(digests.end()));
    return {TListLine::Entry, std::move(listed)};
}

} // namespace

bool IsHashdeepFirstLine(std::string_view line) {
    return line == kFirstLine;
}

TListLine THashdeepLines::Read(std::string_view line) {
    // kFirstLine also starts with the header mark, so it has to be caught before the test for a
    // column line.
    if (TrimBlanks(line).empty() || line.starts_with('#') || line == kFirstLine)
        return {TListLine::Ignored, {}};
    if (line.starts_with(kHeaderMark)) {
        // An unreadable column line drops the earlier columns too, and rows are then Malformed
        // until a readable one comes.
        columns_ = ColumnsOf(line);
        return {columns_ ? TListLine::Ignored : TListLine::Malformed, {}};
    }
    return columns_ && !HoldsNul(line) ? RowOf(line, *columns_, forced_) : TListLine{TListLine::Malformed, {}};
}

} // namespace pondmark
