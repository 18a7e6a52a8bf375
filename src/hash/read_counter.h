#pragma once

#include <atomic>
#include <cstdint>

#include "hash/stream.h"

namespace pondmark {

// How many bytes the file streams of one digest have read so far, for a window that shows how far
// a long digest has come. It is read on one thread while the streams add to it on others.
class TReadCounter {
public:
    std::uint64_t Bytes() const { return bytes_.load(std::memory_order_relaxed); }
    void Add(std::uint64_t bytes) { bytes_.fetch_add(bytes, std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> bytes_{0};
};

// While it lives, the file streams made on the thread that made it add their reads to `counter`,
// whichever thread then reads them; the digest routines need not know.
class TCountReadsOnThisThread {
public:
    explicit TCountReadsOnThisThread(TReadCounter& counter);
    ~TCountReadsOnThisThread();
    TCountReadsOnThisThread(const TCountReadsOnThisThread&) = delete;
    TCountReadsOnThisThread& operator=(const TCountReadsOnThisThread&) = delete;

private:
    TReadCounter* previous_;
};

// The counter the streams made on this thread now add to; none when nobody counts.
TReadCounter* ReadCounterOfThisThread();

// A stream that is no file stream (standard input), its reads counted all the same.
class TCountedStream final : public TStream {
public:
    TCountedStream(TStream& stream, TReadCounter& counter) : stream_(stream), counter_(counter) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        const std::size_t got = stream_.Read(into);
        counter_.Add(got);
        return got;
    }

private:
    TStream& stream_;
    TReadCounter& counter_;
};

} // namespace pondmark
