#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pondmark {

// Where every read of a file or a disk lands: the system copies into a buffer that starts at a
// page faster than into one at any other address, on some machines by far less system time.
inline constexpr std::size_t kReadBufferAlignment = 4096;

struct TReadBufferRelease {
    void operator()(std::uint8_t* bytes) const noexcept;
};

using TReadBuffer = std::unique_ptr<std::uint8_t[], TReadBufferRelease>;

// `size` bytes starting at a page, not initialised.
TReadBuffer NewReadBuffer(std::size_t size);

} // namespace pondmark
