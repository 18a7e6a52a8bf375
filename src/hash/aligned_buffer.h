#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pondmark {

// Where every read of a file or a disk lands: the system copies into a buffer that starts at a
// page faster than into one at any other address, on some machines by far less system time.
inline constexpr std::size_t kReadBufferAlignment = 4096;

// Gives a buffer back for the next read (see NewReadBuffer).
struct TReadBufferRelease {
    std::size_t Size = 0;
    void operator()(std::uint8_t* bytes) const noexcept;
};

using TReadBuffer = std::unique_ptr<std::uint8_t[], TReadBufferRelease>;

// At least `size` bytes starting at a page, not initialised. The last buffers a thread let go of
// are kept, up to a bound, and handed out to it again: a run reads file after file on each
// thread, and a fresh buffer of a few MiB costs a page fault for each of its pages, and its
// release a flush of the other cores' page tables.
TReadBuffer NewReadBuffer(std::size_t size);

} // namespace pondmark
