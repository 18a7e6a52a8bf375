#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pondmark {

// A source of bytes read front to back.
class TStream {
public:
    virtual ~TStream() = default;

    // Fills `into` as far as the stream goes: fewer bytes than asked means the end was reached.
    // A failing read raises an error; it never passes for the end.
    virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
};

} // namespace pondmark
