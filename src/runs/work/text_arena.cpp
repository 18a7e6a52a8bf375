#include "runs/work/text_arena.h"

namespace pondmark {
namespace {

// A length as the arena writes it before its text: seven bits a byte, the last byte's top bit
// clear.
constexpr std::size_t kMostLengthBytes = 10;

} // namespace

std::uint64_t TTextArena::Append(std::string_view text) {
    const std::size_t needed = text.size() + kMostLengthBytes;
    // A place holds its block's number times kBlockBytes: no text may start past kBlockBytes in
    // its block, whatever room the block was given. A text longer than that has a block of its own.
    if (blocks_.empty() || blocks_.back().size() + needed > kBlockBytes) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(needed, kBlockBytes));
    }
    std::string& block = blocks_.back();
    const std::uint64_t place = (blocks_.size() - 1) * std::uint64_t{kBlockBytes} + block.size();
    std::uint64_t length = text.size();
    for (; length >= 0x80; length >>= 7)
        block += static_cast<char>(0x80 | (length & 0x7f));
    block += static_cast<char>(length);
    block.append(text);
    return place;
}

std::string_view TTextArena::At(std::uint64_t place) const {
    const std::string& block = blocks_[place / kBlockBytes];
    std::size_t at = place % kBlockBytes;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(block[at++]);
        length |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return std::string_view(block).substr(at, length);
}

} // namespace pondmark
