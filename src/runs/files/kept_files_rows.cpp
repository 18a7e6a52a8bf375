/*
 * Packs finished grid rows into small records and makes their texts again when asked. Keep splits
 * a row into numbers, a folder index and one run of text in the arena; ForEach turns the records
 * back into cells. Records stay where they were added in rows_, and sorting moves only the indexes
 * in order_, so the marks, which hold indexes into rows_, outlast a sort. Row numbers given by
 * callers are places in order_, counted from 1.
 */
#include "runs/files/kept_files_rows.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "format/ascii_case.h"
#include "format/byte_size.h"
#include "hash/digest_hex.h"
#include "runs/files/files_grid.h"

namespace pondmark {
namespace {

constexpr std::size_t kLongestDigest = 64;

// A digest's text turns into its bytes and back unchanged: upper-case hexadecimal of whole bytes.
bool IsDigestText(std::string_view text) {
    return text.size() <= 2 * kLongestDigest && IsDigestHex(text, true);
}

std::string SizeCellOf(std::uint64_t bytes, const std::string& decimalSeparator) {
    return std::to_string(bytes) + " bytes (" + FormatByteSize(bytes, decimalSeparator) + ")";
}

// The number a size cell begins with, when the cell is the text made from it.
std::optional<std::uint64_t> SizeNumberOf(std::string_view cell, const std::string& decimalSeparator) {
    // The largest 64-bit number has 20 digits, hence the limit. A 20-digit number that overflows
    // wraps to another value, and the text made from that differs from the cell, so the cell is
    // kept as text; leading zeros end the same way.
    std::uint64_t bytes = 0;
    std::size_t digits = 0;
    while (digits < cell.size() && digits < 20 && cell[digits] >= '0' && cell[digits] <= '9')
        bytes = bytes * 10 + static_cast<std::uint64_t>(cell[digits++] - '0');
    if (digits == 0 || SizeCellOf(bytes, decimalSeparator) != cell)
        return std::nullopt;
    return bytes;
}

bool LessWithoutCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
    });
}

} // namespace

std::uint32_t TKeptFilesRows::FolderIndex(const std::string& folder) {
    // A walk tells a folder's files one after the other.
    if (!folders_.empty() && folders_.back() == folder)
        return static_cast<std::uint32_t>(folders_.size() - 1);
    // The map is given the index the folder will have once pushed, so the push must follow before
    // anything else adds to folders_. Folders are only ever added, which keeps the indexes in the
    // rows good.
    const auto [found, added] = folderIndexes_.try_emplace(folder, static_cast<std::uint32_t>(folders_.size()));
    if (added)
        folders_.push_back(folder);
    return found->second;
}

void TKeptFilesRows::Reserve(std::size_t rows) {
    rows_.reserve(rows);
    order_.reserve(rows);
}

void TKeptFilesRows::Keep(const TStringGrid& grid, int row) {
    // Indexes have 32 bits and MarkOf holds an index plus 1; the limit keeps both from wrapping
    // for a row kept here.
    if (rows_.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
        throw std::length_error("Too many rows to keep");
    TRow kept;
    kept.File = grid.RowFile(row);
    kept.Tag = static_cast<std::uint8_t>(grid.RowTag(row));
    const std::string& number = grid.Cell(kFilesRowNumber, row);
    kept.Number = number.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(number));
    kept.Folder = FolderIndex(grid.Cell(kFilesPath, row));
    // Name, Hash Value and size text are joined in this order without separators; the three
    // lengths alone tell them apart later.
    std::string texts;

    const std::string& name = grid.Cell(kFilesFileName, row);
    if (name.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("A file name too long to keep");
    kept.NameLength = static_cast<std::uint16_t>(name.size());
    texts += name;

    const std::string& hash = grid.Cell(kFilesHashValue, row);
    kept.HashIsDigest = IsDigestText(hash);
    if (kept.HashIsDigest) {
        kept.HashLength = static_cast<std::uint32_t>(hash.size() / 2);
        const std::size_t at = texts.size();
        // Two hexadecimal digits become one byte, so a text of 64 characters takes 32. The room
        // must be there before the bytes are written into it.
        texts.resize(at + hash.size() / 2);
        DigestHexToBytes(hash, true, texts.data() + at);
    } else {
        kept.HashLength = static_cast<std::uint32_t>(hash.size());
        texts += hash;
    }

    const std::string& size = grid.Cell(kFilesSize, row);
    if (const std::optional<std::uint64_t> bytes = SizeNumberOf(size, decimalSeparator_)) {
        kept.HasSize = true;
        kept.Size = *bytes;
    } else {
        if (size.size() > std::numeric_limits<std::uint8_t>::max())
            throw std::length_error("A size text too long to keep");
        kept.SizeLength = static_cast<std::uint8_t>(size.size());
        texts += size;
    }
    kept.Texts = texts_.Append(texts);
    // The length checks above throw before this point, so a refused row is in neither order_ nor
    // rows_. The index is taken before the push that fills it.
    order_.push_back(static_cast<std::uint32_t>(rows_.size()));
    rows_.push_back(kept);
}

void TKeptFilesRows::KeepEmptyRows(int count) {
    // ForEach looks up a folder for each row, so even an empty row needs a valid index, here that
    // of the empty path.
    const std::uint32_t folder = FolderIndex(std::string());
    for (int i = 0; i < count; ++i) {
        TRow empty;
        empty.Folder = folder;
        order_.push_back(static_cast<std::uint32_t>(rows_.size()));
        rows_.push_back(empty);
    }
}

std::string_view TKeptFilesRows::Texts(const TRow& row) const {
    // An empty row keeps no text, and its place names none.
    if (row.NameLength == 0 && row.HashLength == 0 && row.SizeLength == 0)
        return {};
    return texts_.At(row.Texts);
}

std::string_view TKeptFilesRows::NameOf(const TRow& row) const {
    return Texts(row).substr(0, row.NameLength);
}

std::string_view TKeptFilesRows::StoredHash(const TRow& row) const {
    return Texts(row).substr(row.NameLength, row.HashLength);
}

// For a digest the result points into `hex` and holds only until `hex` is changed or destroyed;
// otherwise it points at the kept text.
std::string_view TKeptFilesRows::HashText(const TRow& row, std::string& hex) const {
    const std::string_view stored = StoredHash(row);
    if (!row.HashIsDigest)
        return stored;
    hex.clear();
    AppendDigestHex(stored, true, hex);
    return hex;
}

std::string TKeptFilesRows::SizeText(const TRow& row) const {
    if (row.HasSize)
        return SizeCellOf(row.Size, decimalSeparator_);
    return std::string(Texts(row).substr(std::size_t(row.NameLength) + row.HashLength));
}

// As the Hash Value texts compare: two digests' bytes compare as their hexadecimal does.
int TKeptFilesRows::CompareHashValues(const TRow& a, const TRow& b) const {
    // Bytes 9F and A0 compare as their texts do, since '9' comes before 'A' in ASCII; lower-case
    // letters are never stored as bytes. This spares making two texts for each comparison.
    if (a.HashIsDigest && b.HashIsDigest)
        return StoredHash(a).compare(StoredHash(b));
    std::string hexA, hexB;
    return HashText(a, hexA).compare(HashText(b, hexB));
}

void TKeptFilesRows::SortByHashValue() {
    // The sort is stable, so among equal digests the row kept earliest stays first and its file is
    // the copy kept.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return CompareHashValues(rows_[a], rows_[b]) < 0; });
}

bool TKeptFilesRows::Digested(int row) const {
    return RowAt(row).Tag == kRowDigested;
}

bool TKeptFilesRows::SameHashValue(int a, int b) const {
    return CompareHashValues(RowAt(a), RowAt(b)) == 0;
}

const platform::FileIdentity& TKeptFilesRows::File(int row) const {
    return RowAt(row).File;
}

void TKeptFilesRows::Mark(int row, int of, int) {
    // Both rows are turned from places in the present order into indexes into rows_. If order_[2]
    // is 7, then `of` 3 gives MarkOf 8, which leaves 0 free to mean no mark. The kept row is not
    // stored, as only a count of duplicates is asked for here.
    const std::uint32_t marked = order_[static_cast<std::size_t>(row - 1)];
    rows_[marked].MarkOf = order_[static_cast<std::size_t>(of - 1)] + 1;
    marked_.push_back(marked);
}

std::size_t TKeptFilesRows::Duplicates() const {
    std::vector<std::string> names;
    names.reserve(marked_.size());
    for (std::uint32_t marked : marked_)
        names.push_back(folders_[rows_[marked].Folder] + std::string(NameOf(rows_[marked])));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessWithoutCase(a, b); });
    // std::unique compares neighbours only, so the names must have been sorted by the same
    // comparison. Names are equal when neither is less: "/a/X.txt" and "/a/x.txt" count once.
    const auto end = std::unique(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return !LessWithoutCase(a, b) && !LessWithoutCase(b, a);
    });
    return static_cast<std::size_t>(end - names.begin());
}

void TKeptFilesRows::ForEach(TStringGrid& grid, const std::function<void(const TStringGrid&, int)>& told) const {
    if (grid.RowCount() < 2)
        grid.SetRowCount(2);
    // One buffer serves all rows: each Hash Value is copied into its cell before the next one is
    // made.
    std::string hex;
    for (std::uint32_t index : order_) {
        const TRow& row = rows_[index];
        grid.SetCell(kFilesRowNumber, 1, row.Number == 0 ? std::string() : std::to_string(row.Number));
        grid.SetCell(kFilesFileName, 1, std::string(NameOf(row)));
        grid.SetCell(kFilesPath, 1, folders_[row.Folder]);
        grid.SetCell(kFilesHashValue, 1, std::string(HashText(row, hex)));
        grid.SetCell(kFilesSize, 1, SizeText(row));
        grid.SetCell(kFilesDuplicate, 1,
                     row.MarkOf == 0 ? std::string() : "Yes, of file " + std::string(NameOf(rows_[row.MarkOf - 1])));
        // The next row overwrites these cells, so `told` must take what it needs before it
        // returns.
        told(grid, 1);
    }
}

} // namespace pondmark
