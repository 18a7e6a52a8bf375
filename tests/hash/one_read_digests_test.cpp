// Several digests fed from one read: on this thread, or each on a thread of its own.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "hash/one_read_digests.h"
#include "support/byte_stream.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

using enum HashAlgorithm;

// Python's hashlib's digests of PatternBytes(1048577).
const std::vector<TAlgorithmDigest> kPatternDigests = {
    {MD5, "B68260E9A33F6D74165DA80734481246"},
    {SHA1, "B6FA3AE086B93B36DA9300C318B2BA057F755525"},
    {SHA256, "0D09F3EABB5C78E5D435C41E3B3755F1C4D038657F739D0BE0083C24E71235DF"},
    {SHA512, "7F6418289EA6425AC257BFE8B7AFF552CEFA3877FCB3E5EDE75D71C63E91BF0A"
             "BCFE9E9A4973713436338BFF60A00D02A52D17F7C7673D8E92DC1C2E61E7250B"},
};
constexpr std::size_t kPatternBytes = 1048577;

THashAlgorithms AllFour() {
    THashAlgorithms all;
    for (const HashAlgorithm algorithm : kHashAlgorithms)
        all.Add(algorithm);
    return all;
}

struct FeedCase {
    const char* Name;
    std::uint64_t BesideFrom;
    std::size_t Piece;
    bool Alongside; // the caller's own work with each piece
};

void PrintTo(const FeedCase& c, std::ostream* out) {
    *out << c.Name;
}

class OneReadDigestsTest : public testing::TestWithParam<FeedCase> {};

// The digests take every piece in order, on this thread or beside it, from the first piece or
// from one in the middle; the caller's own work sees every piece once, while they take it.
TEST_P(OneReadDigestsTest, EveryDigestTakesEveryPieceAndTheCallerToo) {
    const std::string bytes = PatternBytes(kPatternBytes);
    TOneReadDigests digests(AllFour(), GetParam().BesideFrom);
    std::string seen;
    for (std::size_t at = 0; at < bytes.size(); at += GetParam().Piece) {
        const std::string_view piece = std::string_view(bytes).substr(at, GetParam().Piece);
        const std::span<const std::uint8_t> fed(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
        if (GetParam().Alongside)
            digests.Feed(fed, [&] { seen.append(reinterpret_cast<const char*>(fed.data()), fed.size()); });
        else
            digests.Feed(fed);
    }
    EXPECT_EQ(digests.FinishHex(), kPatternDigests);
    EXPECT_TRUE(seen == (GetParam().Alongside ? bytes : std::string()));
}

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(Feeds, OneReadDigestsTest,
                         testing::Values(FeedCase{"OnThisThread", kNever, 65536, false},
                                         FeedCase{"OnThisThreadWithTheCallersWork", kNever, 1000, true},
                                         FeedCase{"BesideFromTheStart", 0, 65536, false},
                                         FeedCase{"BesideFromTheStartWithTheCallersWork", 0, 4096, true},
                                         FeedCase{"BesideFromTheMiddle", 500000, 3333, false},
                                         FeedCase{"BesideInOnePiece", 0, kPatternBytes, true}),
                         [](const testing::TestParamInfo<FeedCase>& info) { return info.param.Name; });

// The piece is the caller's again once the call returns, also when the caller's work raised: the
// digests beside are done with it.
TEST(OneReadDigestsTest, WorkOfTheCallerThatRaisesLeavesThePieceFedToEveryDigest) {
    const std::string bytes = PatternBytes(kPatternBytes);
    const std::span<const std::uint8_t> fed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    TOneReadDigests digests(AllFour(), 0);
    EXPECT_THROW(digests.Feed(fed, [] { throw std::runtime_error("write failed"); }), std::runtime_error);
    EXPECT_EQ(digests.FinishHex(), kPatternDigests);
}

TEST(OneReadDigestsTest, NoDigestLeavesTheCallersWorkAlone) {
    TOneReadDigests digests(THashAlgorithms{}, 0);
    int calls = 0;
    const std::uint8_t byte = 1;
    digests.Feed({&byte, 1}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(digests.FinishHex().empty());
}

TEST(StreamDigestsTest, AStreamIsReadOnceToItsEndForEveryDigest) {
    TByteStream stream(PatternBytes(kPatternBytes));
    EXPECT_EQ(StreamDigestsHex(stream, AllFour()), kPatternDigests);
    TByteStream abc("abc");
    THashAlgorithms two(SHA256);
    two.Add(MD5);
    EXPECT_EQ(
        StreamDigestsHex(abc, two),
        (std::vector<TAlgorithmDigest>{{MD5, "900150983CD24FB0D6963F7D28E17F72"},
                                       {SHA256, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"}}));
}

} // namespace
} // namespace pondmark::test
