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
// A text shares the start of an earlier one (the folder of a path, say) when it is this long.
constexpr std::size_t kShortestSharedStart = 8;
constexpr std::size_t kLongestVarint = 10;

// A cell starts with one number: its kind in the low bits, above them a length (of a text, of a
// digest's bytes), a value (of a number) or how far back the text referred to starts. A text
// that begins as the one referred to goes on with the length of their common start, and the
// length and the bytes of the rest.
enum TCellKind : std::uint64_t {
    kText = 0,
    kNumber = 1,
    kUpperHex = 2,
    kLowerHex = 3,
    kEarlier = 4,
    kEarlierStart = 5,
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

// The text of a cell of kind kText.
std::string_view TextAt(const std::vector<char>& block, std::size_t at) {
    const std::uint64_t header = GetVarint(block.data(), at);
    return {block.data() + at, static_cast<std::size_t>(header >> kKindBits)};
}

// The text of a cell of kind kText, or of kind kEarlierStart in its two pieces, unpacked.
struct TTextPieces {
    std::string_view Start;
    std::string_view Rest;
    bool Whole = true; // of kind kText, which a text of kind kEarlierStart may start as

    bool Equal(std::string_view text) const {
        return text.size() == Start.size() + Rest.size() && text.substr(0, Start.size()) == Start &&
               text.substr(Start.size()) == Rest;
    }
};

TTextPieces PiecesAt(const std::vector<char>& block, std::size_t at) {
    const std::size_t cell = at;
    const std::uint64_t header = GetVarint(block.data(), at);
    const auto value = static_cast<std::size_t>(header >> kKindBits);
    if ((header & ((1 << kKindBits) - 1)) == kText)
        return {{block.data() + at, value}, {}, true};
    const auto common = static_cast<std::size_t>(GetVarint(block.data(), at));
    const auto rest = static_cast<std::size_t>(GetVarint(block.data(), at));
    return {TextAt(block, cell - value).substr(0, common), {block.data() + at, rest}, false};
}

std::size_t CommonStart(std::string_view a, std::string_view b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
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
        bound += 3 * kLongestVarint + cell.size();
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
            // The text this cell held last that equals this one, or else the one that starts as
            // this one does for longest.
            const TPlace* same = nullptr;
            const TPlace* closest = nullptr;
            std::size_t common = 0;
            for (const TPlace* earlier = recent; earlier != recent + kRecentTexts && !same; ++earlier) {
                if (earlier->Block != block)
                    continue;
                const TTextPieces before = PiecesAt(blocks_[block], earlier->Offset);
                if (before.Equal(text))
                    same = earlier;
                const std::size_t length = before.Whole ? CommonStart(before.Start, text) : 0;
                if (length > common) {
                    common = length;
                    closest = earlier;
                }
            }
            if (same) {
                PutVarint(encoded_, (at - same->Offset) << kKindBits | kEarlier);
                continue;
            }
            const std::size_t start = closest ? closest->Offset : 0;
            int& next = nextRecent_[cell];
            recent[next] = {block, static_cast<std::uint32_t>(at)};
            next = (next + 1) % kRecentTexts;
            if (common >= kShortestSharedStart) {
                PutVarint(encoded_, (at - start) << kKindBits | kEarlierStart);
                PutVarint(encoded_, common);
                PutVarint(encoded_, text.size() - common);
                encoded_.append(text, common);
                continue;
            }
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
        if (kind == kEarlierStart) {
            GetVarint(data, at);
            at += static_cast<std::size_t>(GetVarint(data, at));
        }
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
    const std::uint64_t kind = header & ((1 << kKindBits) - 1);
    switch (kind) {
    case kNumber:
        text = std::to_string(value);
        return;
    case kUpperHex:
    case kLowerHex: {
        const char* digits = kind == kUpperHex ? "0123456789ABCDEF" : "0123456789abcdef";
        text.resize(static_cast<std::size_t>(value) * 2);
        for (std::size_t i = 0; i < value; ++i) {
            const auto byte = static_cast<unsigned char>(block[at + i]);
            text[2 * i] = digits[byte >> 4];
            text[2 * i + 1] = digits[byte & 0xF];
        }
        return;
    }
    case kEarlier:
    case kEarlierStart: {
        const TTextPieces pieces =
            PiecesAt(block, kind == kEarlier ? cell.Offset - static_cast<std::size_t>(value) : cell.Offset);
        text.assign(pieces.Start);
        text.append(pieces.Rest);
        return;
    }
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
