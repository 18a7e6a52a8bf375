// The one routine through which files are digested.
#include <gtest/gtest.h>

#include <fstream>

#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "platform/file_errors.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

const HashAlgorithm kAll[] = {HashAlgorithm::MD5, HashAlgorithm::SHA1, HashAlgorithm::SHA256, HashAlgorithm::SHA512};

// MD5 and SHA-1 come in lower case, SHA-256 and SHA-512 in upper case.
std::string AsTheRoutineWritesIt(std::string upper, HashAlgorithm algorithm) {
    if (algorithm == HashAlgorithm::MD5 || algorithm == HashAlgorithm::SHA1)
        for (char& c : upper)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return upper;
}

struct SizeCase {
    HashAlgorithm Algorithm;
    std::size_t Bytes;
};

class FileDigestSizeTest : public testing::TestWithParam<SizeCase> {};

// 1048576 bytes is read with the small buffer, one more byte with the large one; the stream path
// crosses its 8192-byte chunks and its read-ahead.
TEST_P(FileDigestSizeTest, GivesTheDigestOfTheFilesBytes) {
    TempFolder folder;
    const std::string bytes = RandomBytes(GetParam().Bytes, GetParam().Bytes);
    const auto file = folder.Write("data.bin", bytes);
    EXPECT_EQ(FileDigestText(file, GetParam().Algorithm),
              AsTheRoutineWritesIt(DigestOfBytesHex(bytes, GetParam().Algorithm), GetParam().Algorithm));
}

std::vector<SizeCase> SizeCases() {
    std::vector<SizeCase> cases;
    for (const HashAlgorithm algorithm : kAll)
        for (const std::size_t bytes : {1, 1024, 8192, 8193, 1048576, 1048577, 3000001})
            cases.push_back({algorithm, bytes});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileDigestSizeTest, testing::ValuesIn(SizeCases()));

class FileDigestTest : public testing::TestWithParam<HashAlgorithm> {};

TEST_P(FileDigestTest, ZeroByteFileIsNotComputed) {
    TempFolder folder;
    EXPECT_EQ(FileDigestText(folder.Write("empty", ""), GetParam()), "Not computed, zero byte file");
}

TEST_P(FileDigestTest, FolderRaisesAReadErrorInsteadOfADigest) {
    TempFolder folder;
    EXPECT_THROW(FileDigestText(folder.Path(), GetParam()), EInOutError);
}

TEST_P(FileDigestTest, FileThatEndsBeforeItsLengthRaisesNamingIt) {
    // System files report a length of a page and deliver a few bytes: the same as a file that
    // shrank while it was read.
    const std::filesystem::path file = "/sys/devices/system/cpu/online";
    std::error_code error;
    if (std::filesystem::file_size(file, error) <= 16 || error)
        GTEST_SKIP() << file << " does not report more bytes than it holds here";
    try {
        const std::string digest = FileDigestText(file, GetParam());
        FAIL() << "gave " << digest;
    } catch (const EInOutError& raised) {
        EXPECT_NE(std::string(raised.what()).find("\"" + file.string() + "\": the file ended after"),
                  std::string::npos)
            << raised.what();
    }
}

TEST_P(FileDigestTest, FileThatOthersHoldOpenIsStillRead) {
    TempFolder folder;
    const auto file = folder.Write("shared.bin", "shared bytes");
    std::ifstream reader(file, std::ios::binary);
    std::ofstream writer(file, std::ios::binary | std::ios::app);
    ASSERT_TRUE(reader && writer);
    EXPECT_EQ(FileDigestText(file, GetParam()),
              AsTheRoutineWritesIt(DigestOfBytesHex("shared bytes", GetParam()), GetParam()));
}

TEST_P(FileDigestTest, NameThatIsNotUtf8IsRead) {
    TempFolder folder;
    const auto file = folder.Write("\xff\xfe-latin1-\xe9.bin", "abc");
    EXPECT_EQ(FileDigestText(file, GetParam()), AsTheRoutineWritesIt(DigestOfBytesHex("abc", GetParam()), GetParam()));
}

TEST_P(FileDigestTest, SetStopFlagStopsTheDigest) {
    TempFolder folder;
    const auto file = folder.Write("data.bin", RandomBytes(5000000, 1));
    TStopFlag stop{true};
    EXPECT_THROW(FileDigestText(file, GetParam(), &stop), EStopped);
    stop = false;
    EXPECT_NO_THROW(FileDigestText(file, GetParam(), &stop));
}

INSTANTIATE_TEST_SUITE_P(EveryAlgorithm, FileDigestTest, testing::ValuesIn(kAll));

TEST(IsFileToDigestTest, FilesAndDevicesAreButFoldersAndMissingNamesAreNot) {
    TempFolder folder;
    std::error_code why;
    EXPECT_TRUE(IsFileToDigest(folder.Write("a", "a"), why));
    EXPECT_TRUE(IsFileToDigest("/dev/null", why));
    EXPECT_FALSE(IsFileToDigest(folder.Path(), why));
    EXPECT_EQ(why, std::errc::is_a_directory);
    EXPECT_FALSE(IsFileToDigest(folder.Path() / "missing", why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(IsFileToDigest("", why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
}

TEST(FileDigestErrorTest, MissingFileRaisesTheErrorOfEachPath) {
    TempFolder folder;
    const auto missing = folder.Path() / "missing.bin";
    EXPECT_THROW(FileDigestText(missing, HashAlgorithm::MD5), EInOutError);
    EXPECT_THROW(FileDigestText(missing, HashAlgorithm::SHA1), EOSError);
    for (const HashAlgorithm algorithm : {HashAlgorithm::SHA256, HashAlgorithm::SHA512}) {
        try {
            FileDigestText(missing, algorithm);
            FAIL() << "no error";
        } catch (const EFOpenError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to open file \"" + missing.string() + "\"");
        }
    }
}

TEST(FileDigestErrorTest, AlgorithmOutsideTheChoiceGivesTheEmptyTextWithoutTouchingTheFile) {
    TempFolder folder;
    EXPECT_EQ(FileDigestText(folder.Path() / "missing.bin", static_cast<HashAlgorithm>(4)), "");
    EXPECT_EQ(FileDigestText(folder.Path() / "missing.bin", static_cast<HashAlgorithm>(-1)), "");
}

} // namespace
} // namespace pondmark::test
