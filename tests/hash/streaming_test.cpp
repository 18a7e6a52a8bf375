// The streaming SHA-1 and MD5 file routines.
#include <gtest/gtest.h>

#include <cerrno>

#include "format/digest_text.h"
#include "hash/hash_algorithm.h"
#include "hash/streaming.h"
#include "platform/file_errors.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

// A file size, the read buffer to use and the digests expected for that pair.
struct FileCase {
    std::size_t Bytes;
    std::size_t Buffer;
    std::string_view Sha1; // Python's hashlib's digests of PatternBytes of that size
    std::string_view Md5;
};

class FileRoutineTest : public testing::TestWithParam<FileCase> {};

TEST_P(FileRoutineTest, FileGivesTheDigestOfItsBytesInLowerCase) {
    TempFolder folder;
    const auto file = folder.Write("data.bin", PatternBytes(GetParam().Bytes));
    // The file is read twice, once by each routine, with the same buffer size, so both meet the
    // same piece boundaries.
    EXPECT_EQ(Sha1Hex(Sha1OfFile(file, GetParam().Buffer)), GetParam().Sha1);
    EXPECT_EQ(Md5Hex(Md5OfFile(file, GetParam().Buffer)), GetParam().Md5);
}

// The sizes fall around the buffer size: an exact fit, one byte more, and 5000000, which is two
// buffers of 2097152 and a rest of 805696.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FileRoutineTest,
    testing::Values(
        FileCase{0, 1024, "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        FileCase{1, 1024, "5d1be7e9dda1ee8896be5b7e34a85ee16452a7b4", "89e74e640b8c46257a29de0616794d5d"},
        FileCase{1024, 1024, "b66786cde756750241d1f0eab86ce6f81855b017", "63b2177a7af739b5cc52ab1d1c714702"},
        FileCase{1025, 1024, "b13200911699409a242cb93f042a45bb6f8223bb", "31d56d8e673d2856b7a4eee144ee8275"},
        FileCase{2097152, 2097152, "634eb30bef97fab397ee8d52ed06fd0d8fff4aed", "710aed6859964e3a1678bf153dd2c607"},
        FileCase{2097153, 2097152, "f928a31ec90df8bbe21ee6482d7bb8ffa816a703", "1a7d7ba2612421b2895de0ecc1a9a30e"},
        FileCase{5000000, 2097152, "62a1004e178ae770bf8ca8ba0acc2e949935bcc5", "d9375f820a945107f27c992e1f7e864e"}));

TEST(FileRoutineTest, EmptyFileGivesTheDigestOfEmptyInput) {
    TempFolder folder;
    const auto file = folder.Write("empty", "");
    // The standard digests of no input, so this check does not depend on PatternBytes.
    EXPECT_EQ(Sha1Hex(Sha1OfFile(file, 1024)), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Md5Hex(Md5OfFile(file, 1024)), "d41d8cd98f00b204e9800998ecf8427e");
}

// The two routines differ in type: a failed open is an EOSError from SHA-1 and an EInOutError from
// MD5. The blocks catch by type to look at the code and text, which EXPECT_THROW does not hand
// over.
TEST(FileRoutineTest, MissingFileRaisesTheErrorOfEachRoutineNamingTheFile) {
    TempFolder folder;
    const auto missing = folder.Path() / "missing.bin";
    try {
        Sha1OfFile(missing, 1024);
        // FAIL returns from the test, so the MD5 half does not run if SHA-1 raises nothing.
        FAIL() << "no error";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.ErrorCode, ENOENT);
        EXPECT_NE(std::string(error.what()).find("\"" + missing.string() + "\""), std::string::npos) << error.what();
    }
    try {
        Md5OfFile(missing, 1024);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode, ENOENT);
        EXPECT_NE(std::string(error.what()).find("\"" + missing.string() + "\""), std::string::npos) << error.what();
    }
}

TEST(FileRoutineTest, ReadErrorAfterTheOpenRaisesInsteadOfGivingADigest) {
    TempFolder folder;
    // A folder opens for reading, but every read of it fails.
    EXPECT_THROW(Sha1OfFile(folder.Path(), 1024), EInOutError);
    // Here both routines raise EInOutError, so for SHA-1 the type tells a failed read from a
    // failed open.
    EXPECT_THROW(Md5OfFile(folder.Path(), 1024), EInOutError);
}

TEST(HexTest, StreamingDigestsAreWrittenInLowerCase) {
    EXPECT_EQ(Sha1Hex(Sha1OfText("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The bytes run from F0 to FF, so every one has a letter in its hexadecimal form and a wrong
    // case would show.
    Md5Digest md5{};
    for (std::size_t i = 0; i < md5.size(); ++i)
        md5[i] = static_cast<std::uint8_t>(0xF0 + i);
    EXPECT_EQ(Md5Hex(md5), "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
}

} // namespace
} // namespace pondmark::test

namespace pondmark::test {
namespace {

// The streaming SHA-1 over 513 MiB, more than 2^32 bits; Python's hashlib gives the digest.
TEST(StreamingSha1Test, MessageOfMoreThan2To32BitsHasTheStandardDigest) {
    // One mebibyte is fed again and again, so the long message never has to be in memory whole.
    std::vector<std::uint8_t> mebibyte(1 << 20);
    for (std::size_t i = 0; i < mebibyte.size(); ++i)
        mebibyte[i] = static_cast<std::uint8_t>((i * 31 + 7) & 0xFF);
    Sha1Context context;
    Sha1Reset(context);
    // 512 MiB are exactly 2^32 bits. The 513th takes the length 2^23 bits past that, so a length
    // kept in 32 bits would wrap and change the padding, and with it the digest.
    for (int i = 0; i < 513; ++i)
        Sha1Feed(context, mebibyte.data(), mebibyte.size());
    EXPECT_EQ(Sha1Hex(Sha1Finish(context)), "d5bd3eea7a889ce0f23ebeed9df039d25a9e7523");
}

} // namespace
} // namespace pondmark::test
