#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "hash/read_loop.h"
#include "support/byte_stream.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

// Hands out its bytes; counts the reads.
class CountingStream : public TStream {
public:
    explicit CountingStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        ++Reads;
        // At the end of the bytes this is 0 and stays 0, so a further read is harmless but still
        // counted.
        const std::size_t take = std::min(into.size(), bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, take, into.data());
        at_ += take;
        return take;
    }
    int Reads = 0;

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// Reads is the exact number expected. 1024 bytes through a 1024-byte buffer take 2, as a full read
// does not show the end and an empty one must follow; 1023 take 1, as the first read is already
// short.
struct LoopCase {
    std::size_t Bytes;
    std::size_t Buffer;
    int Reads;
};

// Both loops, the one that reads ahead on a thread of its own too.
using TLoop = void (*)(TStream&, std::size_t, const std::function<void(std::span<const std::uint8_t>)>&);

class ReadLoopTest : public testing::TestWithParam<LoopCase> {};

TEST_P(ReadLoopTest, StopsAtTheFirstShortReadAndFeedsEveryByteOnce) {
    for (const TLoop loop : {TLoop(FeedInPieces), TLoop(FeedInPiecesReadingAhead)}) {
        const std::string bytes = RandomBytes(GetParam().Bytes, 3);
        CountingStream stream(bytes);
        std::string fed;
        loop(stream, GetParam().Buffer, [&](std::span<const std::uint8_t> piece) {
            // The empty read that ends an exact multiple of the buffer must not reach the
            // callback.
            EXPECT_FALSE(piece.empty());
            fed.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        });
        EXPECT_EQ(stream.Reads, GetParam().Reads);
        // Not EXPECT_EQ, which would print megabytes of random bytes on a mismatch.
        EXPECT_TRUE(fed == bytes);
    }
}

// A read that fails after some pieces raises its error from the loop; so does a piece that
// cannot be taken, and the reading thread stops.
TEST(ReadLoopTest, ReadingAheadRaisesWhatAReadOrAPieceRaises) {
    TByteStream unreadable(std::string(5000, 'x'), "Read error");
    std::size_t fed = 0;
    EXPECT_THROW(
        FeedInPiecesReadingAhead(unreadable, 1024, [&](std::span<const std::uint8_t> piece) { fed += piece.size(); }),
        std::runtime_error);
    // Four full pieces of 1024 arrive before the error; the remaining 904 bytes must not.
    EXPECT_EQ(fed, 4096u);
    // Holds 1024 pieces, so plenty is still unread when the first one is refused.
    CountingStream endless(std::string(1 << 20, 'y'));
    EXPECT_THROW(
        FeedInPiecesReadingAhead(endless, 1024, [](std::span<const std::uint8_t>) { throw std::logic_error("full"); }),
        std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadLoopTest,
                         testing::Values(LoopCase{1024, 1024, 2}, LoopCase{1023, 1024, 1}, LoopCase{1025, 1024, 2},
                                         LoopCase{0, 1024, 1}, LoopCase{3 * 2097152, 2097152, 4},
                                         LoopCase{2097153, 2097152, 2}));

// Both loops, on the thread that feeds: the one that shows a long digest's progress.
TEST(ReadLoopTest, EachPieceFedIsFollowedByTheCallOfThisThread) {
    for (const TLoop loop : {TLoop(FeedInPieces), TLoop(FeedInPiecesReadingAhead)}) {
        CountingStream stream(RandomBytes(2500, 4));
        const std::thread::id here = std::this_thread::get_id();
        std::vector<std::size_t> seen; // the bytes fed before each call
        std::size_t fed = 0;
        const TAfterEachPieceOnThisThread after([&] {
            EXPECT_EQ(std::this_thread::get_id(), here);
            seen.push_back(fed);
        });
        {
            // One made later is the one called while it lasts.
            int inner = 0;
            const TAfterEachPieceOnThisThread nested([&] { ++inner; });
            loop(stream, 1000, [&](std::span<const std::uint8_t> piece) { fed += piece.size(); });
            EXPECT_EQ(inner, 3);
        }
        CountingStream again("abc");
        loop(again, 1000, [&](std::span<const std::uint8_t> piece) { fed += piece.size(); });
        EXPECT_EQ(seen, std::vector<std::size_t>{2503});
    }
    // None made, none called.
    CountingStream alone("abc");
    FeedInPieces(alone, 1000, [](std::span<const std::uint8_t>) {});
}

TEST(ReadLoopTest, EmptyBufferIsRefused) {
    CountingStream stream("abc");
    EXPECT_THROW(FeedInPieces(stream, 0, [](std::span<const std::uint8_t>) {}), std::invalid_argument);
}

} // namespace
} // namespace pondmark::test
