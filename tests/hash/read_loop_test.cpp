#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hash/read_loop.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

// Hands out its bytes; counts the reads.
class CountingStream : public TStream {
public:
    explicit CountingStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        ++Reads;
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

struct LoopCase {
    std::size_t Bytes;
    std::size_t Buffer;
    int Reads;
};

class ReadLoopTest : public testing::TestWithParam<LoopCase> {};

TEST_P(ReadLoopTest, StopsAtTheFirstShortReadAndFeedsEveryByteOnce) {
    const std::string bytes = RandomBytes(GetParam().Bytes, 3);
    CountingStream stream(bytes);
    std::string fed;
    FeedInPieces(stream, GetParam().Buffer, [&](std::span<const std::uint8_t> piece) {
        EXPECT_FALSE(piece.empty());
        fed.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    });
    EXPECT_EQ(stream.Reads, GetParam().Reads);
    EXPECT_EQ(fed, bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadLoopTest,
                         testing::Values(LoopCase{1024, 1024, 2}, LoopCase{1023, 1024, 1}, LoopCase{1025, 1024, 2},
                                         LoopCase{0, 1024, 1}, LoopCase{3 * 2097152, 2097152, 4},
                                         LoopCase{2097153, 2097152, 2}));

TEST(ReadLoopTest, EmptyBufferIsRefused) {
    CountingStream stream("abc");
    EXPECT_THROW(FeedInPieces(stream, 0, [](std::span<const std::uint8_t>) {}), std::invalid_argument);
}

} // namespace
} // namespace pondmark::test
