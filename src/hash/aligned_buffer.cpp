#include "hash/aligned_buffer.h"

#include <new>

namespace pondmark {

void TReadBufferRelease::operator()(std::uint8_t* bytes) const noexcept {
    ::operator delete[](bytes, std::align_val_t{kReadBufferAlignment});
}

TReadBuffer NewReadBuffer(std::size_t size) {
    return TReadBuffer(static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t{kReadBufferAlignment})));
}

} // namespace pondmark
