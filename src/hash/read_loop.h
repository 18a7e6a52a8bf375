#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "hash/stream.h"

namespace pondmark {

// Reads `source` into one buffer of `bufferSize` bytes, feeding each piece read, until a read
// comes back short: a source whose length is a multiple of the buffer ends with an empty read.
void FeedInPieces(TStream& source, std::size_t bufferSize,
                  const std::function<void(std::span<const std::uint8_t>)>& feed);

// While it lives, each piece that a read loop on this thread feeds is followed by a call of
// `fed`, on this thread: a long digest lets a terminal's progress line be kept up to date as it
// goes, without a thread of its own, and the digest routines need not know.
class TAfterEachPieceOnThisThread {
public:
    explicit TAfterEachPieceOnThisThread(std::function<void()> fed);
    ~TAfterEachPieceOnThisThread();
    TAfterEachPieceOnThisThread(const TAfterEachPieceOnThisThread&) = delete;
    TAfterEachPieceOnThisThread& operator=(const TAfterEachPieceOnThisThread&) = delete;

private:
    const std::function<void()> fed_;
    const std::function<void()>* const previous_;
};

// A file this long is read ahead of what is done with it: a thread of its own pays for itself.
inline constexpr std::int64_t kReadAheadBytes = 64ll << 20;

// The same with two buffers, the next piece read on a thread of its own while `feed` takes the
// one before: a long file is then read and digested at once. What a read raises is raised here.
void FeedInPiecesReadingAhead(TStream& source, std::size_t bufferSize,
                              const std::function<void(std::span<const std::uint8_t>)>& feed);

} // namespace pondmark
