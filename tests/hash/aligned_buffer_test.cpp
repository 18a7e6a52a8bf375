/*
 * Checks that a buffer from NewReadBuffer starts on a 4096-byte boundary and keeps what is written
 * to each of its bytes, for lengths on both sides of a page.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "hash/aligned_buffer.h"

namespace pondmark::test {
namespace {

class ReadBufferTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ReadBufferTest, StartsAtAPageAndHoldsItsWholeLength) {
    const std::size_t size = GetParam();
    const TReadBuffer buffer = NewReadBuffer(size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.get()) % 4096, 0u);
    for (std::size_t i = 0; i < size; ++i)
        buffer[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // Differences are counted and checked once, so a bad buffer gives one failure, not one per
    // byte.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < size; ++i)
        differing += buffer[i] != static_cast<std::uint8_t>(i * 7 + 3);
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadBufferTest, ::testing::Values(1, 100, 4095, 4096, 4097, 65536, 1048576 + 1));

} // namespace
} // namespace pondmark::test
