#include "hash/read_loop.h"

#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <thread>

namespace pondmark {

namespace {

void RequireABuffer(std::size_t bufferSize) {
    if (bufferSize == 0)
        throw std::invalid_argument("The read buffer must hold at least one byte");
}

// A buffer that the reading thread fills and the feeding one empties, in turn.
struct TPiece {
    std::unique_ptr<std::uint8_t[]> Bytes;
    std::size_t Got = 0;
    std::exception_ptr Error; // what reading it raised
    std::binary_semaphore Filled{0};
    std::binary_semaphore Emptied{1};
};

} // namespace

void FeedInPieces(TStream& source, std::size_t bufferSize,
                  const std::function<void(std::span<const std::uint8_t>)>& feed) {
    RequireABuffer(bufferSize);
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize);
    std::size_t got;
    do {
        got = source.Read({buffer.get(), bufferSize});
        if (got > 0)
            feed({buffer.get(), got});
    } while (got == bufferSize);
}

void FeedInPiecesReadingAhead(TStream& source, std::size_t bufferSize,
                              const std::function<void(std::span<const std::uint8_t>)>& feed) {
    RequireABuffer(bufferSize);
    std::array<TPiece, 2> pieces;
    for (TPiece& piece : pieces)
        piece.Bytes = std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize);
    std::atomic<bool> quit = false;
    // Reads into the pieces in turn up to the first short read, or the first that raises.
    std::thread reader([&] {
        for (std::size_t i = 0;; i ^= 1) {
            TPiece& piece = pieces[i];
            piece.Emptied.acquire();
            if (quit)
                return;
            bool last = true;
            try {
                piece.Got = source.Read({piece.Bytes.get(), bufferSize});
                last = piece.Got != bufferSize;
            } catch (...) {
                piece.Error = std::current_exception();
                piece.Got = 0;
            }
            piece.Filled.release();
            if (last)
                return;
        }
    });
    const auto stopReading = [&] {
        quit = true;
        for (TPiece& piece : pieces)
            piece.Emptied.release();
        reader.join();
    };
    for (std::size_t i = 0;; i ^= 1) {
        TPiece& piece = pieces[i];
        piece.Filled.acquire();
        if (piece.Error) {
            reader.join();
            std::rethrow_exception(piece.Error);
        }
        const bool last = piece.Got != bufferSize;
        try {
            if (piece.Got > 0)
                feed({piece.Bytes.get(), piece.Got});
        } catch (...) {
            stopReading();
            throw;
        }
        if (last)
            break;
        piece.Emptied.release();
    }
    reader.join();
}

} // namespace pondmark
