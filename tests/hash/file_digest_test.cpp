// The one routine through which files are digested.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "hash/file_stream.h"
#include "platform/file_errors.h"
#include "support/special_files.h"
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

// The digests of "abc" as the standards publish them.
std::string DigestOfAbc(HashAlgorithm algorithm) {
    switch (algorithm) {
    case HashAlgorithm::MD5:
        return "900150983CD24FB0D6963F7D28E17F72";
    case HashAlgorithm::SHA1:
        return "A9993E364706816ABA3E25717850C26C9CD0D89D";
    case HashAlgorithm::SHA256:
        return "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
    case HashAlgorithm::SHA512:
        return "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
               "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F";
    }
    return {};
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

struct ChangeCase {
    std::string Name;
    std::uintmax_t NewSize;
    std::string Complaint;
};

class FileChangedAfterOpenTest : public testing::TestWithParam<std::tuple<HashAlgorithm, ChangeCase>> {};

// A file that shrinks or grows between the open and the end of the read has no digest: the
// bytes read belong to no state the file was ever in.
TEST_P(FileChangedAfterOpenTest, RaisesNamingTheFile) {
    const auto [algorithm, change] = GetParam();
    TempFolder folder;
    const auto file = folder.Write("changing.bin", RandomBytes(100000, 5));
    std::error_code error;
    TFileStream stream(file, error);
    ASSERT_TRUE(stream.IsOpen()) << error.message();
    std::filesystem::resize_file(file, change.NewSize);
    try {
        const TFileDigest digest = DigestOfOpenFile(stream, algorithm);
        FAIL() << "gave " << digest.Text;
    } catch (const EInOutError& raised) {
        EXPECT_EQ(std::string(raised.what()), "Read error on \"" + file.string() + "\": " + change.Complaint +
                                                  "; no digest was computed");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangedAfterOpenTest,
    testing::Combine(testing::ValuesIn(kAll),
                     testing::Values(ChangeCase{"shrunk", 60000, "the file ended after 60000 of its 100000 bytes"},
                                     ChangeCase{"grown", 150000, "the file changed while being read"})));

TEST(FileRewrittenAfterOpenTest, RaisesThoughItsLengthIsKept) {
    TempFolder folder;
    const auto file = folder.Write("rewritten.bin", "before");
    std::error_code error;
    TFileStream stream(file, error);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
    EXPECT_THROW(DigestOfOpenFile(stream, HashAlgorithm::SHA1), EInOutError);
}

TEST_P(FileDigestTest, PipeIsReadToItsEnd) {
    TempFolder folder;
    const auto fifo = folder.Path() / "pipe";
    MakeFifo(fifo);
    WriteIntoFifoInBackground(fifo, "abc");
    const TFileDigest digest = FileDigest(fifo, GetParam());
    EXPECT_EQ(UpperCaseAscii(digest.Text), DigestOfAbc(GetParam()));
    EXPECT_EQ(digest.Bytes, 3u);
}

TEST_P(FileDigestTest, DeviceOfCharactersIsRefusedNotReadForEver) {
    try {
        const TFileDigest digest = FileDigest("/dev/zero", GetParam());
        FAIL() << "gave " << digest.Text;
    } catch (const EInOutError& raised) {
        EXPECT_EQ(std::string(raised.what()), "Unable to digest \"/dev/zero\": not a regular file (character device)");
    }
}

TEST_P(FileDigestTest, KernelFileIsReadToItsEndNotToTheLengthItLists) {
    // /proc lists 0 bytes for the file and /sys a page of 4096; their contents are what is read.
    for (const std::filesystem::path file : {"/proc/self/mounts", "/sys/devices/system/cpu/online"}) {
        std::ifstream reader(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << file;
        const TFileDigest digest = FileDigest(file, GetParam());
        EXPECT_EQ(UpperCaseAscii(digest.Text), DigestOfBytesHex(bytes, GetParam())) << file;
        EXPECT_EQ(digest.Bytes, bytes.size()) << file;
    }
}

TEST_P(FileDigestTest, StopEndsTheWaitForAPipeWithoutAWriter) {
    TempFolder folder;
    const auto fifo = folder.Path() / "pipe";
    MakeFifo(fifo);
    TStopFlag stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    EXPECT_THROW(FileDigest(fifo, GetParam(), &stop), EStopped);
    stopper.join();
}

TEST_P(FileDigestTest, FileThatOthersHoldOpenIsStillRead) {
    TempFolder folder;
    const auto file = folder.Write("shared.bin", "abc");
    std::ifstream reader(file, std::ios::binary);
    std::ofstream writer(file, std::ios::binary | std::ios::app);
    ASSERT_TRUE(reader && writer);
    EXPECT_EQ(FileDigestText(file, GetParam()), AsTheRoutineWritesIt(DigestOfAbc(GetParam()), GetParam()));
}

TEST_P(FileDigestTest, NameThatIsNotUtf8IsRead) {
    TempFolder folder;
    const auto file = folder.Write("\xff\xfe-latin1-\xe9.bin", "abc");
    EXPECT_EQ(FileDigestText(file, GetParam()), AsTheRoutineWritesIt(DigestOfAbc(GetParam()), GetParam()));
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
