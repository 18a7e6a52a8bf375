#include "hash/read_loop.h"

#include <memory>
#include <stdexcept>

namespace pondmark {

void FeedInPieces(TStream& source, std::size_t bufferSize,
                  const std::function<void(std::span<const std::uint8_t>)>& feed) {
    if (bufferSize == 0)
        throw std::invalid_argument("The read buffer must hold at least one byte");
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize);
    std::size_t got;
    do {
        got = source.Read({buffer.get(), bufferSize});
        if (got > 0)
            feed({buffer.get(), got});
    } while (got == bufferSize);
}

} // namespace pondmark
