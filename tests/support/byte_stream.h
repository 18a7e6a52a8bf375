#pragma once

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "hash/stream.h"

namespace pondmark::test {

// Delivers the bytes it was given, then its end; with `failure` set, it raises that instead of
// its end, as a source that cannot be read does.
class TByteStream final : public TStream {
public:
    explicit TByteStream(std::string bytes = {}, std::string failure = {})
        : bytes_(std::move(bytes)), failure_(std::move(failure)) {}

    std::size_t Read(std::span<std::uint8_t> into) override {
        const std::size_t take = std::min(into.size(), bytes_.size() - at_);
        std::memcpy(into.data(), bytes_.data() + at_, take);
        at_ += take;
        if (take < into.size() && !failure_.empty())
            throw std::runtime_error(failure_);
        return take;
    }

private:
    std::string bytes_;
    std::string failure_;
    std::size_t at_ = 0;
};

} // namespace pondmark::test
