#include "hash/read_loop.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "hash/aligned_buffer.h"

namespace pondmark {

namespace {

thread_local const std::function<void()>* afterEachPiece = nullptr;

void PieceFed() {
    if (afterEachPiece != nullptr)
        (*afterEachPiece)();
}

void RequireABuffer(std::size_t bufferSize) {
    if (bufferSize == 0)
        throw std::invalid_argument("The read buffer must hold at least one byte");
}

// A buffer that the reading thread fills and the feeding one empties, in turn.
struct TPiece {
    TReadBuffer Bytes;
    std::size_t Got = 0;
    std::exception_ptr Error; // what reading it raised
    bool Full = false;        // filled and not yet fed; guarded by the hand-over's mutex
};

// Where the two threads hand the pieces to each other: a mutex and a condition. Semaphores left
// both threads waiting now and then in the Windows build (GCC 12 waits there without futexes),
// and a stop released a piece that was free already, past a binary semaphore's count.
struct THandOver {
    std::mutex Guard;
    std::condition_variable Changed;
    bool Quit = false;
};

} // namespace

// The one in force before is called no more until this one ends.
TAfterEachPieceOnThisThread::TAfterEachPieceOnThisThread(std::function<void()> fed)
    : fed_(std::move(fed)), previous_(afterEachPiece) {
    afterEachPiece = &fed_;
}

TAfterEachPieceOnThisThread::~TAfterEachPieceOnThisThread() {
    afterEachPiece = previous_;
}

void FeedInPieces(TStream& source, std::size_t bufferSize,
                  const std::function<void(std::span<const std::uint8_t>)>& feed) {
    RequireABuffer(bufferSize);
    const auto buffer = NewReadBuffer(bufferSize);
    std::size_t got;
    do {
        got = source.Read({buffer.get(), bufferSize});
        if (got > 0) {
            feed({buffer.get(), got});
            PieceFed();
        }
    } while (got == bufferSize);
}

void FeedInPiecesReadingAhead(TStream& source, std::size_t bufferSize,
                              const std::function<void(std::span<const std::uint8_t>)>& feed) {
    RequireABuffer(bufferSize);
    std::array<TPiece, 2> pieces;
    for (TPiece& piece : pieces)
        piece.Bytes = NewReadBuffer(bufferSize);
    THandOver handOver;
    // Reads into the pieces in turn up to the first short read, or the first that raises. A piece
    // is the reader's while it is not full, the feeder's while it is.
    std::thread reader([&] {
        for (std::size_t i = 0;; i ^= 1) {
            TPiece& piece = pieces[i];
            {
                std::unique_lock<std::mutex> lock(handOver.Guard);
                handOver.Changed.wait(lock, [&] { return handOver.Quit || !piece.Full; });
                if (handOver.Quit)
                    return;
            }
            bool last = true;
            try {
                piece.Got = source.Read({piece.Bytes.get(), bufferSize});
                last = piece.Got != bufferSize;
            } catch (...) {
                piece.Error = std::current_exception();
                piece.Got = 0;
            }
            {
                const std::lock_guard<std::mutex> lock(handOver.Guard);
                piece.Full = true;
            }
            handOver.Changed.notify_all();
            if (last)
                return;
        }
    });
    const auto stopReading = [&] {
        {
            const std::lock_guard<std::mutex> lock(handOver.Guard);
            handOver.Quit = true;
        }
        handOver.Changed.notify_all();
        reader.join();
    };
    for (std::size_t i = 0;; i ^= 1) {
        TPiece& piece = pieces[i];
        {
            std::unique_lock<std::mutex> lock(handOver.Guard);
            handOver.Changed.wait(lock, [&] { return piece.Full; });
        }
        if (piece.Error) {
            reader.join();
            std::rethrow_exception(piece.Error);
        }
        const bool last = piece.Got != bufferSize;
        try {
            if (piece.Got > 0) {
                feed({piece.Bytes.get(), piece.Got});
                PieceFed();
            }
        } catch (...) {
            stopReading();
            throw;
        }
        if (last)
            break;
        {
            const std::lock_guard<std::mutex> lock(handOver.Guard);
            piece.Full = false;
        }
        handOver.Changed.notify_all();
    }
    reader.join();
}

} // namespace pondmark
