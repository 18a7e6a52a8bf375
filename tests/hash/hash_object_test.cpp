// The hash objects' class values, their calling order and the stream feeding.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "hash/dcp_hash.h"
#include "hash/digest_hex.h"
#include "hash/hash_algorithm.h"
#include "hash/md5/dcp_md5.h"
#include "hash/sha1/dcp_sha1.h"
#include "hash/sha256/dcp_sha256.h"
#include "hash/sha512/dcp_sha512.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

struct ClassValues {
    HashAlgorithm Algorithm;
    int Id;
    std::string_view Name;
    // In bits, not bytes: 256 here goes with a 32-byte digest.
    int HashSize;
};

class ClassValuesTest : public testing::TestWithParam<ClassValues> {};

TEST_P(ClassValuesTest, ObjectReportsItsClassValuesAndPassesItsSelfCheck) {
    const auto hash = NewHashObject(GetParam().Algorithm);
    EXPECT_EQ(hash->Id(), GetParam().Id);
    EXPECT_EQ(hash->Algorithm(), GetParam().Name);
    EXPECT_EQ(hash->HashSize(), GetParam().HashSize);
    // SelfCheck runs before the next line on purpose: whatever it computes, the object must
    // afterwards still count as not initialized.
    EXPECT_TRUE(hash->SelfCheck());
    EXPECT_FALSE(hash->Initialized());
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ClassValuesTest,
                         testing::Values(ClassValues{HashAlgorithm::MD5, 16, "MD5", 128},
                                         ClassValues{HashAlgorithm::SHA1, 2, "SHA1", 160},
                                         ClassValues{HashAlgorithm::SHA256, 28, "SHA256", 256},
                                         ClassValues{HashAlgorithm::SHA512, 30, "SHA512", 512}));

TEST(HashObjectTest, BaseComputesNothing) {
    // The base class can be created by itself; it answers -1 or an empty name where a real
    // algorithm has a value, and its self-check fails.
    TDCP_hash base;
    EXPECT_EQ(base.Id(), -1);
    EXPECT_EQ(base.Algorithm(), "");
    EXPECT_EQ(base.HashSize(), -1);
    EXPECT_FALSE(base.SelfCheck());
}

TEST(HashObjectTest, ValuesOutsideTheChoiceHaveNoObject) {
    // The factory answers an unknown value with a null pointer, so its result must be tested if
    // the value may be out of range. DigestOfBytesHex turns the same case into an empty text.
    EXPECT_EQ(NewHashObject(static_cast<HashAlgorithm>(4)), nullptr);
    EXPECT_EQ(NewHashObject(static_cast<HashAlgorithm>(-1)), nullptr);
    EXPECT_EQ(DigestOfBytesHex("abc", static_cast<HashAlgorithm>(4)), "");
}

// These tests fix the life cycle: Reset makes the object ready, feeding is allowed until Finish or
// Wipe, and after either of those a new Reset is needed.
class CallingOrderTest : public testing::TestWithParam<HashAlgorithm> {};

TEST_P(CallingOrderTest, FeedOrFinishWithoutResetRaisesNotInitialized) {
    const auto hash = NewHashObject(GetParam());
    // 64 bytes hold the longest digest, that of SHA-512, so one buffer serves every algorithm.
    std::array<std::uint8_t, 64> digest{};
    EXPECT_THROW(
        {
            try {
                hash->Feed("abc", 3);
            } catch (const EDCP_hash& error) {
                EXPECT_STREQ(error.what(), "Hash not initialized");
                // Thrown on so that EXPECT_THROW can check the type after the text has been
                // checked here.
                throw;
            }
        },
        EDCP_hash);
    EXPECT_THROW(hash->Finish(digest), EDCP_hash);
}

TEST_P(CallingOrderTest, SecondFinishRaisesAndWritesNothing) {
    const auto hash = NewHashObject(GetParam());
    std::array<std::uint8_t, 64> digest{};
    hash->Reset();
    hash->FeedText("abc");
    hash->Finish(digest);
    EXPECT_FALSE(hash->Initialized());
    // A copy of the first digest: if the second Finish wrote anything before raising, the two
    // arrays would differ.
    std::array<std::uint8_t, 64> untouched = digest;
    EXPECT_THROW(hash->Finish(untouched), EDCP_hash);
    EXPECT_EQ(untouched, digest);
}

TEST_P(CallingOrderTest, EmptyTextAndZeroCountFeedNothing) {
    const auto hash = NewHashObject(GetParam());
    hash->Reset();
    hash->FeedText("");
    // The count decides, not the pointer: seven letters are at hand, yet none may enter the
    // digest.
    hash->Feed("ignored", 0);
    hash->FeedText("abc");
    EXPECT_EQ(hash->FinishHex(), DigestOfBytesHex("abc", GetParam()));
}

TEST_P(CallingOrderTest, WipeForgetsEverything) {
    const auto hash = NewHashObject(GetParam());
    hash->Reset();
    hash->FeedText("abc");
    hash->Wipe();
    EXPECT_FALSE(hash->Initialized());
    // After Wipe, feeding raises just as it does on an object that was never reset; it does not
    // quietly begin a new message.
    EXPECT_THROW(hash->FeedText("abc"), EDCP_hash);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, CallingOrderTest,
                         testing::Values(HashAlgorithm::MD5, HashAlgorithm::SHA1, HashAlgorithm::SHA256,
                                         HashAlgorithm::SHA512));

// A stream that hands out its bytes and records what it was asked for.
class RecordingStream : public TStream {
public:
    explicit RecordingStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        // Records the size asked for, not the size delivered, so a request made past the end still
        // shows up in the list.
        Requests.push_back(into.size());
        // `at_` never passes the end of the bytes, so the subtraction cannot wrap round; once all
        // is handed out the result is 0.
        const std::size_t take = std::min(into.size(), bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, take, into.data());
        at_ += take;
        return take;
    }
    std::vector<std::size_t> Requests;

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

struct StreamCase {
    std::size_t StreamBytes;
    // Signed, since a caller may pass a negative size. Zero and -5 both lead to no read at all and
    // to the digest of an empty message.
    std::int64_t Size;
    std::vector<std::size_t> Requests;
    // How much of the beginning of the stream ends up in the digest: the smaller of the stream's
    // length and the size asked for, or 0 for a negative size.
    std::size_t DigestedBytes;
};

class FeedStreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(FeedStreamTest, ReadsWholeChunksThenTheRemainderAndFeedsWhatArrived) {
    const std::string bytes = RandomBytes(GetParam().StreamBytes, 7);
    RecordingStream stream(bytes);
    TDCP_sha256 hash;
    std::array<std::uint8_t, 32> digest{};
    hash.Reset();
    // With 9000 bytes and a size of 20000 the requests are 8192, 8192 and 3616. They deliver 8192,
    // 808 and 0 bytes, so 9000 are digested and no error is raised. With 20000 bytes and a size of
    // 16384 the last 3616 stay unread.
    hash.FeedStream(stream, GetParam().Size);
    hash.Finish(digest);
    EXPECT_EQ(stream.Requests, GetParam().Requests);
    // The expected digest is made in one go from the same leading bytes, so bytes fed twice, left
    // out or taken from the unused part of a buffer would show.
    EXPECT_EQ(DigestToHex(digest), DigestOfBytesHex(bytes.substr(0, GetParam().DigestedBytes), HashAlgorithm::SHA256));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FeedStreamTest,
                         testing::Values(StreamCase{8192, 8192, {8192}, 8192}, StreamCase{8193, 8193, {8192, 1}, 8193},
                                         StreamCase{20000, 16384, {8192, 8192}, 16384},
                                         StreamCase{100, 100, {100}, 100}, StreamCase{10, 0, {}, 0},
                                         StreamCase{10, -5, {}, 0},
                                         // A stream that ends early: the short read is fed as it came, with no retry.
                                         StreamCase{9000, 20000, {8192, 8192, 3616}, 9000}));

} // namespace
} // namespace pondmark::test

namespace pondmark::test {
namespace {

struct LongMessage {
    HashAlgorithm Algorithm;
    std::string_view Digest;
};

class LongMessageTest : public testing::TestWithParam<LongMessage> {};

// 513 MiB is more than 2^32 bits: the low word of a 32-bit bit count has carried into the high
// one. The digests are Python's hashlib's of the same bytes.
TEST_P(LongMessageTest, MessageOfMoreThan2To32BitsHasTheStandardDigest) {
    // One mebibyte is built and fed again and again, so the long message needs little memory.
    std::vector<std::uint8_t> mebibyte(1 << 20);
    for (std::size_t i = 0; i < mebibyte.size(); ++i)
        mebibyte[i] = static_cast<std::uint8_t>((i * 31 + 7) & 0xFF);
    const auto hash = NewHashObject(GetParam().Algorithm);
    hash->Reset();
    // 512 rounds make exactly 2^32 bits, where a 32-bit low word is back at 0. The 513th brings
    // the total to 4303355904 bits: a high word of 1 and a low word of 8388608. A lost carry would
    // therefore change the digest.
    for (int i = 0; i < 513; ++i)
        hash->Feed(mebibyte.data(), mebibyte.size());
    EXPECT_EQ(hash->FinishHex(), GetParam().Digest);
}

INSTANTIATE_TEST_SUITE_P(
    EveryClass, LongMessageTest,
    testing::Values(
        LongMessage{HashAlgorithm::MD5, "FDD5841F031F4A0070A4F5CB007F974C"},
        LongMessage{HashAlgorithm::SHA1, "D5BD3EEA7A889CE0F23EBEED9DF039D25A9E7523"},
        LongMessage{HashAlgorithm::SHA256, "C9A7828FAA05FC8EFF71C9E0D46461ADA65A8B079FBCC52D3C86A170BCB3D933"},
        LongMessage{HashAlgorithm::SHA512, "E962DCBC18FE77B594D5254824C9789F31F42666EDB878A3A698E14AF1B037B7"
                                           "BD8BA2E34AB929D418911B2733634A6E6D7A7B670CE9F02108FF14C360235B26"}));

} // namespace
} // namespace pondmark::test
