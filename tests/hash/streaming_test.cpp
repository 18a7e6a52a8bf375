// The streaming SHA-1 and MD5 file routines.
#include <gtest/gtest.h>

#include <cerrno>

#include "format/digest_text.h"
#include "platform/file_errors.h"
#include "hash/hash_algorithm.h"
#include "hash/streaming.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct FileCase {
    std::size_t Bytes;
    std::size_t Buffer;
};

class FileRoutineTest : public testing::TestWithParam<FileCase> {};

TEST_P(FileRoutineTest, FileGivesTheDigestOfItsBytesInLowerCase) {
    TempFolder folder;
    const std::string bytes = RandomBytes(GetParam().Bytes, GetParam().Bytes);
    const auto file = folder.Write("data.bin", bytes);
    EXPECT_EQ(Sha1Hex(Sha1OfFile(file, GetParam().Buffer)), Lower(DigestOfBytesHex(bytes, HashAlgorithm::SHA1)));
    EXPECT_EQ(Md5Hex(Md5OfFile(file, GetParam().Buffer)), Lower(DigestOfBytesHex(bytes, HashAlgorithm::MD5)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileRoutineTest,
                         testing::Values(FileCase{0, 1024}, FileCase{1, 1024}, FileCase{1024, 1024},
                                         FileCase{1025, 1024}, FileCase{2097152, 2097152},
                                         FileCase{2097153, 2097152}, FileCase{5000000, 2097152}));

TEST(FileRoutineTest, EmptyFileGivesTheDigestOfEmptyInput) {
    TempFolder folder;
    const auto file = folder.Write("empty", "");
    EXPECT_EQ(Sha1Hex(Sha1OfFile(file, 1024)), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Md5Hex(Md5OfFile(file, 1024)), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(FileRoutineTest, MissingFileRaisesTheErrorOfEachRoutineNamingTheFile) {
    TempFolder folder;
    const auto missing = folder.Path() / "missing.bin";
    try {
        Sha1OfFile(missing, 1024);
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
    EXPECT_THROW(Md5OfFile(folder.Path(), 1024), EInOutError);
}

TEST(HexTest, StreamingDigestsAreWrittenInLowerCase) {
    EXPECT_EQ(Sha1Hex(Sha1OfText("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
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
    std::vector<std::uint8_t> mebibyte(1 << 20);
    for (std::size_t i = 0; i < mebibyte.size(); ++i)
        mebibyte[i] = static_cast<std::uint8_t>((i * 31 + 7) & 0xFF);
    Sha1Context context;
    Sha1Reset(context);
    for (int i = 0; i < 513; ++i)
        Sha1Feed(context, mebibyte.data(), mebibyte.size());
    EXPECT_EQ(Sha1Hex(Sha1Finish(context)), "d5bd3eea7a889ce0f23ebeed9df039d25a9e7523");
}

} // namespace
} // namespace pondmark::test
