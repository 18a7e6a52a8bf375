// The one routine through which files are digested.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <span>
#include <thread>

#include "format/ascii_case.h"
#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "hash/file_stream.h"
#include "platform/file_errors.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

// Digests files whose right digests are known and compares text, byte count and error, through the
// single-algorithm calls and through the call that takes a set of algorithms. Contents come from a
// temporary folder of the test's own, from pipes fed in the background, or from device and kernel
// files. Expected digests stand in two tables by size and are looked up by the algorithm's numeric
// value. The single-algorithm text has its own letter case for each algorithm, so it is compared
// either through AsTheRoutineWritesIt or after upper-casing, while the set's text is compared in
// upper case as it stands. Later tests change, lock or stop a file around the read and expect an
// exception in place of a digest.
const auto& kAll = kHashAlgorithms;

// MD5 and SHA-1 come in lower case, SHA-256 and SHA-512 in upper case.
std::string AsTheRoutineWritesIt(std::string upper, HashAlgorithm algorithm) {
    if (algorithm == HashAlgorithm::MD5 || algorithm == HashAlgorithm::SHA1)
        for (char& c : upper)
            c = LowerAscii(c);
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
    // Reached only by a value that is none of the four enumerators; the switch has no default.
    return {};
}

// One file size with one algorithm. Digest is a view into the string literals of the tables below,
// which last for the whole program, so cases can be copied freely.
struct SizeCase {
    HashAlgorithm Algorithm;
    std::size_t Bytes;
    std::string_view Digest; // upper case
};

class FileDigestSizeTest : public testing::TestWithParam<SizeCase> {};

// 1048576 bytes is read with the small buffer, one more byte with the large one; the stream path
// crosses its 8192-byte chunks and its read-ahead.
TEST_P(FileDigestSizeTest, GivesTheDigestOfTheFilesBytes) {
    TempFolder folder;
    const auto file = folder.Write("data.bin", PatternBytes(GetParam().Bytes));
    EXPECT_EQ(FileDigestText(file, GetParam().Algorithm),
              AsTheRoutineWritesIt(std::string(GetParam().Digest), GetParam().Algorithm));
}

// Python's hashlib's digests of PatternBytes, by size: MD5, SHA-1, SHA-256, SHA-512.
const std::pair<std::size_t, std::array<std::string_view, 4>> kPatternDigests[] = {
    {1,
     {"89E74E640B8C46257A29DE0616794D5D", "5D1BE7E9DDA1EE8896BE5B7E34A85EE16452A7B4",
      "CA358758F6D27E6CF45272937977A748FD88391DB679CEDA7DC7BF1F005EE879",
      "365D11A1DFE610B60EFA996136D37AB8AFD2715B8C6BC2850DC5E6005B702BB9"
      "F59B0F306ECB2C43EE44C429967D45843524EB2F7C16AAB9BDE142EE268B51C6"}},
    {1024,
     {"63B2177A7AF739B5CC52AB1D1C714702", "B66786CDE756750241D1F0EAB86CE6F81855B017",
      "8D7E566766F6BD1BB4CAC87CADFDE681197F9243F4D2692A0FD12674092212A7",
      "076291378444AC54F7E7AC5717C498F169218B3BA608D08A3FA63E56063C4A9E"
      "0E26EA6FC82654B79AADB9E70AE90D5401DE36A0DF9B4B2DD046B7BAD4E4DA32"}},
    {8192,
     {"4448BC4B5B98051A0A8F767B1D69EBCB", "73E9D2CD4F2EFC24E1EDF8F9EDC3C3EA1819C781",
      "3FAAC63D133EE546E983A131136BC44C9D3C0910D1C6B143D60509EF90A386E7",
      "E7DC889A30C42E05542CA312B441BC602B939564B1CC7A913780AE9FED52B38C"
      "F28A9E01FC877E110EFD7B9E3B737527122DD2E7BA25DD8F8B60F260627EF5E1"}},
    {8193,
     {"C5C2DB3093676E9B9F2E31A310EA1798", "9C7E55E73073E7CCA9BFD8EFB2103E07A90E3453",
      "A4A178DDCA9E1B86A9D1FECC56C4A51FB330B546B2D5D5DE3C58ADDF0C2ECDA2",
      "2C0A4F9A61504A647F34AE3A00A0EA59A3D94AB29958155C147A12D589F99F5C"
      "450A49FAB37A106907B8F6C8F5555D2D2F4509695824BC5B380BCC807B6CF936"}},
    {1048576,
     {"3F2C8BD9CFDE6550FDFF4B36617C3261", "95421610B8DDD86C86E3269BFD24D2A79199245F",
      "06B7BBFB7824AA03382051691630EB26DE85102D1B08A81E907EC0744CD8A286",
      "BBD88BEFCAA6ABB0735609AC35E1DFBB5AB8064DCA98EFFD5D493CCB0A0244CD"
      "88D5A01E86696EB17F0E7C087F89DD7F06161ECEFD1776A74DFC60A27E89BC06"}},
    {1048577,
     {"B68260E9A33F6D74165DA80734481246", "B6FA3AE086B93B36DA9300C318B2BA057F755525",
      "0D09F3EABB5C78E5D435C41E3B3755F1C4D038657F739D0BE0083C24E71235DF",
      "7F6418289EA6425AC257BFE8B7AFF552CEFA3877FCB3E5EDE75D71C63E91BF0A"
      "BCFE9E9A4973713436338BFF60A00D02A52D17F7C7673D8E92DC1C2E61E7250B"}},
    {3000001,
     {"EA029C3C0591C1E7FA19A10054B3DA5F", "30814E0A9657327C4397172DA78BCC83778535EB",
      "9EDBDC3EE31FC094536998AE05CE80752C02929067F1BF002D042746FFD5F3F9",
      "756E7ACD0A86FB155B4FED39C85B9A9C773EB5E32F02E21C763616661FCA19C3"
      "220B56D8B46A5595C627B84FDBC600CDC4378EDD7AB8C31299F5B694E09B0886"}},
};

// Crosses the seven sizes of the table with the four algorithms, which makes 28 cases. The
// enumerator's value is the index into a row, so the enumerators must run from 0 to 3 in the order
// MD5, SHA-1, SHA-256, SHA-512; reordering them would pair algorithms with the wrong digests.
std::vector<SizeCase> SizeCases() {
    std::vector<SizeCase> cases;
    for (const auto& [bytes, digests] : kPatternDigests)
        for (const HashAlgorithm algorithm : kAll)
            cases.push_back({algorithm, bytes, digests[static_cast<std::size_t>(algorithm)]});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileDigestSizeTest, testing::ValuesIn(SizeCases()));

// Python's hashlib's digests of PatternBytes of lengths past those at which several digests of
// one read are fed on threads of their own (4 MiB) and a file is read ahead (64 MiB).
const std::pair<std::size_t, std::array<std::string_view, 4>> kLongPatternDigests[] = {
    {4194305,
     {"9ED9790F341FBE2BC3554C6F7B598CDB", "05A0494B03D51A5A0CB3A83D9C441BCFBC305FFA",
      "B84E4EC3C2FF4ED5BF5AD95288563D3B0FB5CA524E85A8662A7F8675F55AB5C1",
      "2BDA73AF58A9CA313671F46E545110523C8525BFBE17819C28D9C575A760AAD1"
      "1997E02B39FA61ADE70C136A502BA4655583074362AF4E13D43D4EAE283B4A17"}},
    {67108867,
     {"85DCEA79C2C2942B4ADF2161EAFC1FFC", "B3F9FA59B577EB2458D11DEBFC8C1EB47A06A03D",
      "3A3C8EE63C902C72FF692B4BB92080C30D04605B961D500536DA2286A80874A0",
      "B63147B088B3E734DE8D74D597A1732418087347C9D989B969343BC2D440BF07"
      "6906AB62E7CC41B58039F809ED95E100AB1CFC0A62B79B522F0B3F1D833B4CB7"}},
};

// A file size and the algorithms to ask for. The vector keeps the order in which they are named,
// so that a case can name them in another order than the results come in.
struct DigestsCase {
    std::size_t Bytes;
    std::vector<HashAlgorithm> Algorithms;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing parameter, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const DigestsCase& c, std::ostream* out) {
    *out << c.Bytes << " bytes, " << c.Algorithms.size() << " algorithms";
}

// The published digest of PatternBytes(bytes), upper case.
std::string_view PatternDigest(std::size_t bytes, HashAlgorithm algorithm) {
    using TTable = std::span<const std::pair<std::size_t, std::array<std::string_view, 4>>>;
    // The two tables are arrays of different lengths and so of different types; viewing both as
    // spans lets one loop search them in turn. Size 8193 is found in the first table, 4194305 only
    // in the second.
    for (const TTable table : {TTable(kPatternDigests), TTable(kLongPatternDigests)})
        for (const auto& [length, digests] : table)
            if (length == bytes)
                return digests[static_cast<std::size_t>(algorithm)];
    // A size in neither table ends here with an empty view, so a new DigestsCase needs its size
    // and four digests in a table first.
    return {};
}

class FileDigestsTest : public testing::TestWithParam<DigestsCase> {};

// Every digest from one read, whatever the algorithms named and the order they were named in,
// in upper case and item order; one algorithm is the one routine's digest.
TEST_P(FileDigestsTest, GivesEachAlgorithmsDigestOfTheFilesBytes) {
    TempFolder folder;
    const auto file = folder.Write("data.bin", PatternBytes(GetParam().Bytes));
    THashAlgorithms algorithms;
    // Adds in the order the case names them: {SHA512, MD5} puts SHA-512 in first.
    for (const HashAlgorithm algorithm : GetParam().Algorithms)
        algorithms.Add(algorithm);
    const TFileDigest made = FileDigests(file, algorithms);
    std::vector<TAlgorithmDigest> expected;
    // Walks kAll and not the case's own list, so the expectation is in item order. For {SHA512,
    // MD5} it holds MD5 and then SHA-512, and a result in the order of naming would fail the
    // comparison.
    for (const HashAlgorithm algorithm : kAll)
        if (algorithms.Has(algorithm))
            expected.push_back({algorithm, std::string(PatternDigest(GetParam().Bytes, algorithm))});
    EXPECT_EQ(made.Digests, expected);
    // Text must be the digest that is first in item order. A case has to name at least one
    // algorithm, since front() of an empty vector is undefined.
    EXPECT_EQ(made.Text, expected.front().Text);
    EXPECT_EQ(made.Bytes, GetParam().Bytes);
}

using enum HashAlgorithm;

// The sizes sit just past the limits that matter: 4194305 is 4 MiB and one byte, 67108867 is 64
// MiB and three bytes. The larger one is there once only, with all four algorithms, while 4194305
// comes with four and with two, named out of item order.
INSTANTIATE_TEST_SUITE_P(
    Sets, FileDigestsTest,
    testing::Values(DigestsCase{1, {MD5}}, DigestsCase{1048577, {SHA1}}, DigestsCase{8193, {SHA256}},
                    DigestsCase{1048577, {SHA512}}, DigestsCase{1, {SHA512, MD5}}, DigestsCase{8193, {SHA1, SHA256}},
                    DigestsCase{1048576, {MD5, SHA1, SHA256, SHA512}}, DigestsCase{3000001, {SHA256, MD5}},
                    DigestsCase{4194305, {SHA512, SHA256, SHA1, MD5}}, DigestsCase{4194305, {SHA1, MD5}},
                    DigestsCase{67108867, {MD5, SHA1, SHA256, SHA512}}));

TEST(FileDigestsTest, AnEmptyFileShowsTheZeroByteTextForEachAlgorithm) {
    TempFolder folder;
    const auto empty = folder.Write("empty", "");
    // The set's call writes this text in upper case, where FileDigestText gives "Not computed,
    // zero byte file".
    EXPECT_EQ(FileDigests(empty, SHA256).Text, "NOT COMPUTED, ZERO BYTE FILE");
    THashAlgorithms four;
    for (const HashAlgorithm algorithm : kAll)
        four.Add(algorithm);
    const TFileDigest made = FileDigests(empty, four);
    // An assertion that ends the test, because the loop below would check nothing and pass if the
    // list came back empty.
    ASSERT_EQ(made.Digests.size(), 4u);
    for (const TAlgorithmDigest& digest : made.Digests)
        EXPECT_EQ(digest.Text, "NOT COMPUTED, ZERO BYTE FILE");
}

TEST(FileDigestsTest, APipeIsReadOnceToItsEndForEveryDigest) {
    TempFolder folder;
    const auto fifo = folder.Path() / "pipe";
    MakeFifo(fifo);
    // The writer has to run beside the digest: opening a pipe for writing waits for a reader, and
    // 4194305 bytes are far more than a pipe holds by default, so writing them first on this
    // thread would never finish.
    WriteIntoFifoInBackground(fifo, PatternBytes(4194305));
    THashAlgorithms algorithms(MD5);
    algorithms.Add(SHA512);
    const TFileDigest made = FileDigests(fifo, algorithms);
    EXPECT_EQ(made.Digests, (std::vector<TAlgorithmDigest>{{MD5, std::string(PatternDigest(4194305, MD5))},
                                                           {SHA512, std::string(PatternDigest(4194305, SHA512))}}));
    // A pipe has no length to ask for beforehand, so this count can only come from the bytes that
    // were read.
    EXPECT_EQ(made.Bytes, 4194305u);
}

// As the one routine raises for the algorithm first in item order, whatever the order named.
TEST(FileDigestsTest, AMissingFileRaisesAsTheFirstAlgorithmsPathDoes) {
    TempFolder folder;
    const auto missing = folder.Path() / "missing.bin";
    // SHA-512 is put in first and MD5 second, yet MD5 comes first in item order, so its kind of
    // error is expected. With SHA-256 in its place the same missing file raises EFOpenError.
    THashAlgorithms md5First(SHA512);
    md5First.Add(MD5);
    EXPECT_THROW(FileDigests(missing, md5First), EInOutError);
    THashAlgorithms sha256First(SHA512);
    sha256First.Add(SHA256);
    EXPECT_THROW(FileDigests(missing, sha256First), EFOpenError);
    EXPECT_THROW(FileDigests("/dev/zero", sha256First), ENotRegularFile);
}

// Takes the algorithm as its parameter. The one instantiation over kAll further down covers the
// TEST_P bodies of this suite, so a test added to it runs for all four algorithms.
class FileDigestTest : public testing::TestWithParam<HashAlgorithm> {};

TEST_P(FileDigestTest, ZeroByteFileIsNotComputed) {
    TempFolder folder;
    EXPECT_EQ(FileDigestText(folder.Write("empty", ""), GetParam()), "Not computed, zero byte file");
}

TEST_P(FileDigestTest, FolderRaisesAReadErrorInsteadOfADigest) {
    TempFolder folder;
    // A folder raises the same type for all four algorithms, unlike a missing file, whose error
    // depends on the algorithm.
    EXPECT_THROW(FileDigestText(folder.Path(), GetParam()), EInOutError);
}

// A change made to a file of 100000 bytes once it is open. Complaint is only the middle of the
// expected message; the test puts the file's name before it and the closing words after it.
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
    // The stream must be opened before the file is resized: opened afterwards, it would find a
    // file that simply has the new length, and there would be no change to notice.
    TFileStream stream(file, error);
    ASSERT_TRUE(stream.IsOpen()) << error.message();
    // Resizing by name changes the very file the stream holds open. At 60000 the bytes run out
    // before the 100000 there were at the open; at 150000 the file has zero bytes added past its
    // old end.
    std::filesystem::resize_file(file, change.NewSize);
    // Caught by hand and not with EXPECT_THROW, because the whole message is compared. If no
    // exception comes, FAIL records the digest that was given.
    try {
        const TFileDigest digest = DigestOfOpenFile(stream, algorithm);
        FAIL() << "gave " << digest.Text;
    } catch (const EInOutError& raised) {
        EXPECT_EQ(std::string(raised.what()),
                  "Read error on \"" + file.string() + "\": " + change.Complaint + "; no digest was computed");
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
    // Neither the bytes nor the length change here, so only the file's times can give the rewrite
    // away. The step is a whole second so that it shows even on a file system that keeps times in
    // whole seconds.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
    EXPECT_THROW(DigestOfOpenFile(stream, HashAlgorithm::SHA1), EInOutError);
}

TEST_P(FileDigestTest, PipeIsReadToItsEnd) {
    TempFolder folder;
    const auto fifo = folder.Path() / "pipe";
    MakeFifo(fifo);
    WriteIntoFifoInBackground(fifo, "abc");
    const TFileDigest digest = FileDigest(fifo, GetParam());
    // Upper-casing the result lets the one upper-case table serve the algorithms written in lower
    // case too.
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
        // The extra parentheses around the first iterator keep this from being parsed as the
        // declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
        // An empty first read would leave nothing to tell a full read from one that stopped at a
        // listed length of 0.
        ASSERT_FALSE(bytes.empty()) << file;
        const TFileDigest digest = FileDigest(file, GetParam());
        // The contents differ from machine to machine, so the expected digest is worked out from
        // the plain read above. This holds as long as the mounts and the online processors stay
        // the same between the two reads.
        EXPECT_EQ(UpperCaseAscii(digest.Text), DigestOfBytesHex(bytes, GetParam())) << file;
        EXPECT_EQ(digest.Bytes, bytes.size()) << file;
    }
}

TEST_P(FileDigestTest, StopEndsTheWaitForAPipeWithoutAWriter) {
    TempFolder folder;
    const auto fifo = folder.Path() / "pipe";
    MakeFifo(fifo);
    TStopFlag stop{false};
    // No writer ever opens the pipe, so only the flag can end the wait. The pause of 50
    // milliseconds gives the digest time to start waiting before the flag is set.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    EXPECT_THROW(FileDigest(fifo, GetParam(), &stop), EStopped);
    // EXPECT_THROW catches whatever is raised, so the join is reached even when the expectation
    // fails. It must come before the end of the scope: the thread writes to stop, and destroying a
    // thread that is still joinable ends the program.
    stopper.join();
}

TEST_P(FileDigestTest, FileThatOthersHoldOpenIsStillRead) {
    TempFolder folder;
    const auto file = folder.Write("shared.bin", "abc");
    std::ifstream reader(file, std::ios::binary);
    // Append mode matters: an output stream opened without it would empty the file, and "abc"
    // would be gone before the digest.
    std::ofstream writer(file, std::ios::binary | std::ios::app);
    ASSERT_TRUE(reader && writer);
    EXPECT_EQ(FileDigestText(file, GetParam()), AsTheRoutineWritesIt(DigestOfAbc(GetParam()), GetParam()));
}

TEST_P(FileDigestTest, NameThatIsNotUtf8IsRead) {
    TempFolder folder;
    // The bytes FF and FE occur nowhere in UTF-8, and E9 followed by a dot is no valid sequence
    // either. The hyphen and the dot also end the hexadecimal escapes, which take in as many
    // hexadecimal digits as follow.
    const auto file = folder.Write("\xff\xfe-latin1-\xe9.bin", "abc");
    EXPECT_EQ(FileDigestText(file, GetParam()), AsTheRoutineWritesIt(DigestOfAbc(GetParam()), GetParam()));
}

TEST_P(FileDigestTest, SetStopFlagStopsTheDigest) {
    TempFolder folder;
    const auto file = folder.Write("data.bin", RandomBytes(5000000, 1));
    TStopFlag stop{true};
    EXPECT_THROW(FileDigestText(file, GetParam(), &stop), EStopped);
    // The same file and the same flag, now cleared, must give a digest, which shows that the
    // exception above came from the flag and not from the file.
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
    // Comparing with std::errc tests the portable condition, whatever category the error code
    // itself belongs to.
    EXPECT_EQ(why, std::errc::is_a_directory);
    EXPECT_FALSE(IsFileToDigest(folder.Path() / "missing", why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(IsFileToDigest("", why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
}

TEST(FileDigestErrorTest, MissingFileRaisesTheErrorOfEachPath) {
    TempFolder folder;
    const auto missing = folder.Path() / "missing.bin";
    // Three types for one missing file: EInOutError for MD5, EOSError for SHA-1 and EFOpenError
    // for the two SHA-2 algorithms, where the message is checked as well.
    EXPECT_THROW(FileDigestText(missing, HashAlgorithm::MD5), EInOutError);
    EXPECT_THROW(FileDigestText(missing, HashAlgorithm::SHA1), EOSError);
    for (const HashAlgorithm algorithm : {HashAlgorithm::SHA256, HashAlgorithm::SHA512}) {
        try {
            FileDigestText(missing, algorithm);
            FAIL() << "no error";
        } catch (const EFOpenError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Unable to open file \"" + missing.string() + "\": No such file or directory");
        }
    }
}

// A user who may not read an empty file still gets the zero-byte text on the MD5 and SHA-1 path,
// whose rule goes by the length alone; the SHA-256 and SHA-512 path opens the file, and says it
// cannot. (Root reads it, and gets the text on every path.)
TEST(FileDigestErrorTest, EmptyFileThatCannotBeReadIsNotComputedOnTheMd5AndSha1Path) {
    TempFolder folder;
    const std::filesystem::path empty = folder.Write("empty", "");
    std::filesystem::permissions(empty, std::filesystem::perms::none);
    // Finds out by trying whether the permissions hold for this user, as they do not for root. The
    // expectations of an error further down depend on it.
    const bool readable = std::ifstream(empty).is_open();
    for (const HashAlgorithm algorithm : {HashAlgorithm::MD5, HashAlgorithm::SHA1})
        EXPECT_EQ(FileDigestText(empty, algorithm), "Not computed, zero byte file");
    // Several digests of one read: so only when no algorithm's path opens the file.
    THashAlgorithms notOpening(HashAlgorithm::MD5);
    notOpening.Add(HashAlgorithm::SHA1);
    EXPECT_EQ(FileDigests(empty, notOpening).Digests,
              (std::vector<TAlgorithmDigest>{{HashAlgorithm::MD5, "NOT COMPUTED, ZERO BYTE FILE"},
                                             {HashAlgorithm::SHA1, "NOT COMPUTED, ZERO BYTE FILE"}}));
    if (!readable) {
        EXPECT_THROW(FileDigestText(empty, HashAlgorithm::SHA256), EFOpenError);
        // One algorithm whose path opens the file is enough to lose the zero-byte text for the
        // whole set. MD5 is still first in item order, so EInOutError is expected here, while
        // SHA-256 alone raises EFOpenError.
        notOpening.Add(HashAlgorithm::SHA256);
        EXPECT_THROW(FileDigests(empty, notOpening), EInOutError);
    }
}

TEST(FileDigestErrorTest, AlgorithmOutsideTheChoiceGivesTheEmptyTextWithoutTouchingTheFile) {
    TempFolder folder;
    // The values 4 and -1 lie just after and just before the valid range of 0 to 3. The file is
    // missing on purpose: an attempt to open it would show as an exception, as it does for the
    // four real algorithms.
    EXPECT_EQ(FileDigestText(folder.Path() / "missing.bin", static_cast<HashAlgorithm>(4)), "");
    EXPECT_EQ(FileDigestText(folder.Path() / "missing.bin", static_cast<HashAlgorithm>(-1)), "");
}

} // namespace
} // namespace pondmark::test
