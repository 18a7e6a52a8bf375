#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pondmark {

// Texts kept one after the other in blocks of a fixed size, so that millions of short texts cost
// their bytes: not the room a growing string holds in reserve, nor a copy of all of them each time
// it grows. A text is found again by the place Add gave it and its length.
class TTextBlocks {
public:
    using TPlace = std::uint64_t;

    TPlace Add(std::string_view text) {
        if (blocks_.empty() || blocks_.back().size() + text.size() > blocks_.back().capacity()) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max(kBlockBytes, text.size()));
        }
        std::string& block = blocks_.back();
        const TPlace place = (static_cast<TPlace>(blocks_.size() - 1) << 32) | block.size();
        block.append(text);
        return place;
    }

    std::string_view At(TPlace place, std::size_t length) const {
        if (length == 0)
            return {};
        return std::string_view(blocks_[place >> 32]).substr(place & 0xffffffffu, length);
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
    std::vector<std::string> blocks_;
};

} // namespace pondmark
