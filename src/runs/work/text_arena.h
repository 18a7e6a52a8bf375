#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace pondmark {

// Texts kept one after the other in blocks that never move, each found again by the place that
// Append gave it: millions of short texts (the names of a tree, the digests of a list) cost
// their bytes and a byte or two of length each, with neither an allocation each nor, as a
// string that doubles would, a moment when all of them are held twice. Places grow in the order
// the texts were added.
class TTextArena {
public:
    std::uint64_t Append(std::string_view text);
    std::string_view At(std::uint64_t place) const;

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 22;

    // Each full but the last; a text longer than a block has one of its own.
    std::deque<std::string> blocks_;
};

} // namespace pondmark
