#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "format/string_grid.h"
#include "platform/file_identity.h"
#include "runs/files/duplicates.h"
#include "runs/work/text_arena.h"

namespace pondmark {

// The rows of a FileS run kept to its end for what needs them all (the duplicate marks, and the
// logs in the marks' order), in a fraction of a grid's memory: each folder's path is kept once, a
// digest as its bytes and a size as its number, where the texts the grid shows are made again
// from them exactly; other texts are kept as they are. A million rows of short names take about
// a hundred bytes each.
class TKeptFilesRows final : public TRowsToMark {
public:
    explicit TKeptFilesRows(std::string decimalSeparator) : decimalSeparator_(std::move(decimalSeparator)) {}

    // Room for `rows` rows at once: the files counted, the rows to come.
    void Reserve(std::size_t rows);
    // Keeps row `row` of a FileS grid, as the run told it, as the next data row.
    void Keep(const TStringGrid& grid, int row);
    // `count` more rows with empty cells: the files counted that got no row of their own.
    void KeepEmptyRows(int count);

    // Each data row in the order it has now, made again in row 1 of `grid`, a FileS grid, and
    // told to `told`.
    void ForEach(TStringGrid& grid, const std::function<void(const TStringGrid&, int)>& told) const;
    // How many files the marks name as duplicates, names that differ in case alone counted once:
    // as many as MarkDuplicates would return.
    std::size_t Duplicates() const;

    int DataRows() const override { return static_cast<int>(order_.size()); }
    void SortByHashValue() override;
    bool Digested(int row) const override;
    bool SameHashValue(int a, int b) const override;
    const platform::FileIdentity& File(int row) const override;
    void Mark(int row, int of, int kept) override;

private:
    struct TRow {
        platform::FileIdentity File;
        std::uint64_t Size = 0;   // the size cell's number, when SizeLength is 0 and HasSize
        std::uint64_t Texts = 0;  // of the row's name, Hash Value and size text in texts_
        std::uint32_t Number = 0; // the Row # cell's number; 0 for an empty row
        std::uint32_t Folder = 0; // in folders_
        std::uint32_t MarkOf = 0; // 1 + the row whose file this one duplicates; 0 for none
        std::uint32_t HashLength = 0;
        std::uint16_t NameLength = 0;
        std::uint8_t SizeLength = 0; // a size cell not made from a number is kept as text
        std::uint8_t Tag = 0;
        bool HashIsDigest = false; // the Hash Value is upper-case hexadecimal, kept as its bytes
        bool HasSize = false;
    };

    const TRow& RowAt(int row) const { return rows_[order_[static_cast<std::size_t>(row - 1)]]; }
    // The row's name, Hash Value and size text, one after the other.
    std::string_view Texts(const TRow& row) const;
    std::string_view NameOf(const TRow& row) const;
    std::string_view StoredHash(const TRow& row) const;
    // The Hash Value text; a digest's is made in `hex`.
    std::string_view HashText(const TRow& row, std::string& hex) const;
    std::string SizeText(const TRow& row) const;
    int CompareHashValues(const TRow& a, const TRow& b) const;
    std::uint32_t FolderIndex(const std::string& folder);

    const std::string decimalSeparator_;
    std::vector<TRow> rows_;
    // The data rows' order: indexes into rows_.
    std::vector<std::uint32_t> order_;
    TTextArena texts_;
    std::vector<std::string> folders_;
    std::unordered_map<std::string, std::uint32_t> folderIndexes_;
    // The rows Mark marked, as indexes into rows_.
    std::vector<std::uint32_t> marked_;
};

} // namespace pondmark
