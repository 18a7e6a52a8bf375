#include "format/compact_rows.h"

#include <algorithm>
#include <string_view>

namespace pondmark {
namespace {

// Rows are packed into blocks this large: a block is never moved once made, so a grid grows
// without ever holding two copies of itself.
constexpr std::size_t kBlockSize = std::size_t(1) << 20;
// Shorter texts cost no more than a reference to them.
constexpr std::size_t kShortestShared = 4;
constexpr std::size_t kLongestVarint = 10;

// A cell starts with one number: its kind in the low bits, above them a length (of a text, of a
// digest's bytes), a value (of a number) or how far back the text referred to starts.
enum TCellKind : std::uint64_t {
    kText = 0,
    kNumber = 1,
    kUpperHex = 2,
    kLowerHex = 3,
    kEarlier = 4,
};
constexpr int kKindBits = 3;

void PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

std::uint64_t GetVarint(const char* data, std::size_t& at) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(data[at++]);
        value |= std::uint64_t(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits that give the text back from their value: no leading zero, and few enough to fit.
bool IsNumber(std::string_view text) {
    return !text.empty() && text.size() <= 18 && (text.size() == 1 || text[0] != '0') &&
           std::all_of(text.begin(), text.end(), Digit);
}

int HexValue(char c, bool upper) {
    if (Digit(c))
        return c - '0';
    const char ten = upper ? 'A' : 'a';
    return c >= ten && c < ten + 6 ? c - ten + 10 : -1;
}

// Whether a text is a digest written in hex digits of one case, long enough to be worth packing.
bool IsHex(std::string_view text, bool upper) {
    return text.size() >= 16 && text.size() % 2 == 0 &&
           std::all_of(text.begin(), text.end(), [upper](char c) { return HexValue(c, upper) >= 0; });
}

void PutHex(std::string& out, std::string_view text, bool upper) {
    PutVarint(out, (text.size() / 2) << kKindBits | (upper ? kUpperHex : kLowerHex));
    for (std::size_t i = 0; i < text.size(); i += 2)
        out += static_cast<char>(HexValue(text[i], upper) << 4 | HexValue(text[i + 1], upper));
}

std::string_view TextAt(const std::vector<char>& block, std::size_t at) {
    const std::uint64_t header = GetVarint(block.data(), at);
    return {block.data() + at, static_cast<std::size_t>(header >> kKindBits)};
}

} // namespace

TCompactRows::TCompactRows(int cellsPerRow)
    : cellsPerRow_(cellsPerRow), recent_(static_cast<std::size_t>(cellsPerRow) * kRecentTexts),
      nextRecent_(static_cast<std::size_t>(cellsPerRow)) {}

TCompactRows::TPlace TCompactRows::Store(const std::vector<std::string>& cells, TPlace former) {
    Release(former);
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); }))
        return {};
    std::size_t bound = 0;
    for (const std::string& cell : cells)
        bound += kLongestVarint + cell.size();
    if (blocks_.empty() || blocks_.back().size() + bound > blocks_.back().capacity()) {
        blocks_.emplace_back().reserve(std::max(kBlockSize, bound));
    }
    const auto block = static_cast<std::uint32_t>(blocks_.size() - 1);
    std::vector<char>& bytes = blocks_.back();
    const std::size_t base = bytes.size();
    Encode(cells, block, base);
    bytes.insert(bytes.end(), encoded_.begin(), encoded_.end());
    stored_ += encoded_.size();
    last_ = {block, static_cast<std::uint32_t>(base)};
    return last_;
}

void TCompactRows::Encode(const std::vector<std::string>& cells, std::uint32_t block, std::size_t base) {
    encoded_.clear();
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const std::string& text = cells[cell];
        const std::size_t at = base + encoded_.size();
        if (IsNumber(text)) {
            PutVarint(encoded_, std::stoull(text) << kKindBits | kNumber);
            continue;
        }
        if (const bool upper = IsHex(text, true); upper || IsHex(text, false)) {
            PutHex(encoded_, text, upper);
            continue;
        }
        TPlace* recent = &recent_[cell * kRecentTexts];
        if (text.size() >= kShortestShared) {
            const auto same = std::find_if(recent, recent + kRecentTexts, [&](const TPlace& earlier) {
                return earlier.Block == block && TextAt(blocks_[block], earlier.Offset) == text;
            });
            if (same != recent + kRecentTexts) {
                PutVarint(encoded_, (at - same->Offset) << kKindBits | kEarlier);
                continue;
            }
            int& next = nextRecent_[cell];
            recent[next] = {block, static_cast<std::uint32_t>(at)};
            next = (next + 1) % kRecentTexts;
        }
        PutVarint(encoded_, text.size() << kKindBits | kText);
        encoded_ += text;
    }
}

void TCompactRows::Release(TPlace row) {
    if (row.Empty())
        return;
    const std::size_t size = RowSize(row);
    if (row.Block == last_.Block && row.Offset == last_.Offset) {
        // The row stored last gives its room straight back.
        blocks_[row.Block].resize(row.Offset);
        stored_ -= size;
        Forget(row.Block, row.Offset);
        last_ = {};
    } else {
        released_ += size;
    }
}

void TCompactRows::Forget(std::uint32_t block, std::size_t from) {
    for (TPlace& recent : recent_)
        if (recent.Block == block && recent.Offset >= from)
            recent = {};
}

void TCompactRows::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    std::fill(recent_.begin(), recent_.end(), TPlace{});
    last_ = {};
    stored_ = 0;
    released_ = 0;
}

bool TCompactRows::WantsCompacting() const {
    return released_ > kBlockSize && released_ * 2 > stored_;
}

TCompactRows::TPlace TCompactRows::CellPlace(TPlace row, int cell) const {
    if (row.Empty())
        return {};
    const char* data = blocks_[row.Block].data();
    std::size_t at = row.Offset;
    for (int skipped = 0; skipped < cell; ++skipped) {
        const std::uint64_t header = GetVarint(data, at);
        const std::uint64_t kind = header & ((1 << kKindBits) - 1);
        if (kind == kText || kind == kUpperHex || kind == kLowerHex)
            at += static_cast<std::size_t>(header >> kKindBits);
    }
    return {row.Block, static_cast<std::uint32_t>(at)};
}

std::size_t TCompactRows::RowSize(TPlace row) const {
    return CellPlace(row, cellsPerRow_).Offset - row.Offset;
}

void TCompactRows::CellText(TPlace cell, std::string& text) const {
    text.clear();
    if (cell.Empty())
        return;
    const std::vector<char>& block = blocks_[cell.Block];
    std::size_t at = cell.Offset;
    const std::uint64_t header = GetVarint(block.data(), at);
    const std::uint64_t value = header >> kKindBits;
    switch (header & ((1 << kKindBits) - 1)) {
    case kNumber:
        text = std::to_string(value);
        return;
    case kUpperHex:
    case kLowerHex: {
        const char* digits = (header & ((1 << kKindBits) - 1)) == kUpperHex ? "0123456789ABCDEF" : "0123456789abcdef";
        text.resize(static_cast<std::size_t>(value) * 2);
        for (std::size_t i = 0; i < value; ++i) {
            const auto byte = static_cast<unsigned char>(block[at + i]);
            text[2 * i] = digits[byte >> 4];
            text[2 * i + 1] = digits[byte & 0xF];
        }
        return;
    }
    case kEarlier:
        text = TextAt(block, cell.Offset - static_cast<std::size_t>(value));
        return;
    default:
        text.assign(block.data() + at, static_cast<std::size_t>(value));
    }
}

std::string TCompactRows::Cell(TPlace row, int cell) const {
    std::string text;
    CellText(CellPlace(row, cell), text);
    return text;
}

void TCompactRows::Cells(TPlace row, std::vector<std::string>& cells) const {
    cells.resize(static_cast<std::size_t>(cellsPerRow_));
    TPlace cell = row;
    for (std::string& text : cells) {
        CellText(cell, text);
        if (!cell.Empty())
            cell = CellPlace(cell, 1);
    }
}

} // namespace pondmark
