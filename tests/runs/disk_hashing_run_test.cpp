// The disk run without a window: reading a scripted disk whole into SHA-1, its progress, Stop,
// short and failed reads, and the results it leaves.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "platform/disk_drives.h"
#include "platform/file_errors.h"
#include "runs/disk/disk_hashing_run.h"
#include "runs/recording_disk_view.h"
#include "support/scripted_disk.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

using namespace std::chrono_literals;

// Disks are named as this system names them: /dev/sdz, \\.\sdz.
const std::string kDisk = std::string(platform::kDevicePathPrefix) + "sdz";
// The line a run starts from. DiskChoiceOf cuts it into the device path, the bracketed model and
// the media type. Two blanks follow the path, and one of them stays on DiskDeviceID, so the tests
// expect kDisk + " " wherever the ID is shown and plain kDisk wherever the device is opened.
// "Fixed hard disk media" leaves the progress interval at its default.
const std::string kLine = "ID " + kDisk +
                          "  [1 KiB] [Model: Sample Disk] [# Partitions: 1] [Manufacturer: Maker] "
                          "[Type of Media: Fixed hard disk media] [Interface: SCSI] ";
// Differs from kLine where it matters in the media type: a disk that is not fixed lowers
// state.ProgressInterval from 6000 to 700.
const std::string kRemovableLine = "ID " + std::string(platform::kDevicePathPrefix) +
                                   "sdy  [1 KiB] [Model: Stick] [# Partitions: 1] [Manufacturer: Maker] "
                                   "[Type of Media: Removable Media] [Interface: USB] ";

// googletest builds a new fixture object for each test, so nothing carries over between tests.
// Calls of Run within one test do share the state, disk and view, and some tests below depend on
// that.
class DiskHashingRunTest : public testing::Test {
protected:
    // Leaves out the further algorithms, so SHA-1 is the one digest computed. An error thrown by
    // HashDisk passes straight through to the test.
    TDiskHashingOutcome Run(const std::string& line = kLine) { return HashDisk(DiskChoiceOf(line), state, disk, view); }

    // Goes both ways: a run reads StopFlag and ProgressInterval from it and leaves ResultsList in
    // it. ResultsList stays unset when a run ends before it starts reading.
    TDiskHashingState state;
    TScriptedDisk disk;
    TRecordingDiskView view;
};

struct LengthCase {
    std::size_t Length;
    // The sizes requested, in order, not the sizes delivered; a short read still appears here with
    // the full size it was asked for.
    std::vector<std::size_t> ReadsAsked;
    std::string Sha1; // of PatternBytes(Length), by Python's hashlib
};

class DiskLengthTest : public DiskHashingRunTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(DiskLengthTest, TheWholeLengthIsReadInBlocksAndTheLastAsksForWhatIsLeft) {
    disk = TScriptedDisk(PatternBytes(GetParam().Length));
    const TDiskHashingOutcome outcome = Run();
    EXPECT_TRUE(outcome.Complete);
    // The end is found by counting bytes against the length, not by an empty read: a disk of
    // exactly 65536 bytes is asked once, with no second read to find its end.
    EXPECT_EQ(disk.ReadsAsked, GetParam().ReadsAsked);
    EXPECT_EQ(view.Fields[TDiskField::ComputedHash], GetParam().Sha1);
    EXPECT_EQ(view.Fields[TDiskField::BytesLeftToHash], "0");
    // Whole sectors of 512 bytes, rounded down: 196708 bytes are 384 sectors, and the 100 bytes
    // left over are hashed but not counted as a sector.
    EXPECT_EQ(view.Fields[TDiskField::Sectors], std::to_string(GetParam().Length / 512));
    // The device is opened by its path without the blank that the ID keeps; with the blank, the
    // name would be that of another file.
    EXPECT_EQ(disk.Calls.front(), "open " + kDisk);
    EXPECT_EQ(disk.Calls.back(), "close");
}

// The lengths sit at the block's edges: exactly one block, one byte more, and three blocks with a
// remainder of 100.
INSTANTIATE_TEST_SUITE_P(
    Lengths, DiskLengthTest,
    testing::Values(LengthCase{65536, {65536}, "5C8AC5C8B9E529B72D47D42878E0896F3018324B"},
                    LengthCase{65537, {65536, 1}, "93A2E226FEB6F62CFD4161B0DCE5806729C542D6"},
                    LengthCase{196708, {65536, 65536, 65536, 100}, "936B41025BB8062C48B71F4EBBC727453358086E"}));

TEST_F(DiskHashingRunTest, AShortReadIsCountedAsWhatItDeliveredAndTheNextAsksForTheRest) {
    disk = TScriptedDisk(PatternBytes(70000));
    // ReadLimits is keyed by the read's index from 0 and caps what that read delivers. It is set
    // after the disk is assigned, since the assignment replaces the whole scripted disk.
    disk.ReadLimits[0] = 1000;
    EXPECT_TRUE(Run().Complete);
    // After 1000 bytes, 69000 are left, so a full block is asked for again; then 69000 - 65536 =
    // 3464. Taking the first read for a full block would ask for 4464 bytes next and hash bytes
    // that were never delivered.
    EXPECT_EQ(disk.ReadsAsked, (std::vector<std::size_t>{65536, 65536, 3464}));
    EXPECT_EQ(view.Fields[TDiskField::ComputedHash], "913526E9BDB19DC90FC8D7188965670EFEE5BCA9");
}

struct FailedReadCase {
    const char* Name;
    std::int64_t Delivered; // by the second read
};

class DiskReadFailureTest : public DiskHashingRunTest, public testing::WithParamInterface<FailedReadCase> {};

// A read that delivers nothing before the end is no end: asked again, it would never finish.
TEST_P(DiskReadFailureTest, ReadingEndsWithoutADigestOfPartOfTheDisk) {
    disk = TScriptedDisk(PatternBytes(3 * 65536));
    // Index 1 is the second read of three, so one good block is already hashed and the failure
    // cannot be mistaken for the end of the disk.
    disk.ReadLimits[1] = GetParam().Delivered;
    const TDiskHashingOutcome outcome = Run();
    EXPECT_TRUE(outcome.ReadError);
    EXPECT_FALSE(outcome.Complete);
    // Two reads: the failed one is not repeated, and the third block is not tried.
    EXPECT_EQ(disk.ReadsAsked.size(), 2u);
    EXPECT_EQ(view.Messages, std::vector<std::string>{"There was a read error encountered. Aborting"});
    EXPECT_EQ(view.Fields[TDiskField::ComputedHash], "Not computed: read error");
    // Index 4 is the fifth line of the results. The reason stands where the digest would, so a
    // saved list cannot pass for a finished one.
    EXPECT_EQ(state.ResultsList->at(4), "Computed Hash: Not computed: read error");
    EXPECT_EQ(disk.Calls.back(), "close");
    EXPECT_EQ(view.StopEnabled.back(), false);
}

// The case names become part of the test names, for which googletest accepts letters, digits and
// underscores; hence "DeliveringNothing" without blanks.
INSTANTIATE_TEST_SUITE_P(Reads, DiskReadFailureTest,
                         testing::Values(FailedReadCase{"Failing", -1}, FailedReadCase{"DeliveringNothing", 0}),
                         [](const testing::TestParamInfo<FailedReadCase>& info) { return info.param.Name; });

TEST_F(DiskHashingRunTest, StopEndsTheLoopAtItsNextBlockWithoutADigest) {
    disk = TScriptedDisk(PatternBytes(5 * 65536));
    // The event loop gets one turn after each block. Setting the flag in the second turn therefore
    // allows two reads, and the flag is seen before the third.
    view.OnEventLoop = [this] {
        if (view.EventLoopTurns == 2)
            state.StopFlag = true;
    };
    const TDiskHashingOutcome outcome = Run();
    EXPECT_FALSE(outcome.Complete);
    EXPECT_EQ(disk.ReadsAsked.size(), 2u);
    EXPECT_EQ(view.Fields[TDiskField::ComputedHash], "Hashing process aborted by user");
    EXPECT_EQ(state.ResultsList->at(4), "Computed Hash: Hashing process aborted by user");
    EXPECT_EQ(disk.Calls.back(), "close");
}

TEST_F(DiskHashingRunTest, StopDuringTheLastBlockStillShowsNoDigest) {
    disk = TScriptedDisk(PatternBytes(65536));
    // The flag is set in the turn after the only block, when every byte is already hashed. The run
    // has to look at the flag once more after its loop, or it would show a digest for a stopped
    // run.
    view.OnEventLoop = [this] { state.StopFlag = true; };
    EXPECT_FALSE(Run().Complete);
    EXPECT_EQ(view.Fields[TDiskField::ComputedHash], "Hashing process aborted by user");
}

TEST_F(DiskHashingRunTest, ASetStopFlagOpensNothing) {
    // The run obeys a flag set before it starts and does not clear it, so a caller has to reset
    // StopFlag before starting another run on the same state.
    state.StopFlag = true;
    const TDiskHashingOutcome outcome = Run();
    EXPECT_FALSE(outcome.Read);
    EXPECT_TRUE(disk.Calls.empty());
    EXPECT_TRUE(view.Shown.empty());
}

TEST_F(DiskHashingRunTest, ADeviceThatCannotBeOpenedRaisesWhyAndShowsNothing) {
    // Refused for rights, the user is told what reading a disk needs; otherwise the system's error.
    const std::pair<std::errc, std::string> cases[] = {
        {std::errc::permission_denied,
         "\"" + kDisk +
             "\" cannot be read: Permission denied; reading a disk needs root, or membership of the disk group"},
        {std::errc::no_such_file_or_directory,
         "System error, (OS Code 2): No such file or directory: \"" + kDisk + "\""},
    };
    // Both cases use the same state, disk and view, so the checks after each one also show that
    // the first failed open left nothing behind.
    for (const auto& [code, message] : cases) {
        disk.OpenError.Code = std::make_error_code(code);
        try {
            Run();
            // ADD_FAILURE records the failure and lets the loop go on to the next case, where FAIL
            // would return from the test.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
        EXPECT_TRUE(disk.ReadsAsked.empty());
        EXPECT_TRUE(view.Shown.empty());
        EXPECT_FALSE(state.ResultsList);
    }
}

TEST_F(DiskHashingRunTest, ADeviceTheDiskServiceRefusedRaisesItsAnswerAndWhatTheUserCanDo) {
    // The second member is the disk service's own answer. With it the message quotes the service
    // and lists what the user can do; with the code alone, as in the test above, it is the shorter
    // text about root and the disk group.
    disk.OpenError = {std::make_error_code(std::errc::permission_denied), "Not authorized to perform operation"};
    try {
        Run();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "\"" + kDisk +
                      "\" cannot be read: Permission denied, and the disk service refused it: Not authorized to "
                      "perform operation. To hash a disk, run as root, join the disk group, or ask the administrator "
                      "for a polkit rule allowing org.freedesktop.udisks2.open-device");
    }
    EXPECT_TRUE(disk.ReadsAsked.empty());
    EXPECT_TRUE(view.Shown.empty());
    EXPECT_FALSE(state.ResultsList);
}

TEST_F(DiskHashingRunTest, TheEventLoopRunsWhileTheOpenWaitsAndAStopThenGivesTheWaitUp) {
    // Ten waits are scripted but the flag is set in the third turn, so exactly three turns show
    // that the open is given up at once and not waited out.
    disk.WaitsInOpen = 10;
    view.OnEventLoop = [this] {
        if (view.EventLoopTurns == 3)
            state.StopFlag = true;
    };
    const TDiskHashingOutcome outcome = Run();
    EXPECT_EQ(view.EventLoopTurns, 3);
    EXPECT_TRUE(disk.GaveUpOpening);
    EXPECT_FALSE(outcome.Read);
    EXPECT_TRUE(disk.ReadsAsked.empty());
    EXPECT_TRUE(view.Shown.empty());
    EXPECT_FALSE(state.ResultsList);
}

TEST_F(DiskHashingRunTest, AStopDuringAnOpenThatSucceedsClosesTheDiskUnread) {
    // The open can still succeed after it has been given up. The run then holds an open device
    // that it must close itself, without asking its length or reading it.
    disk.OpensWhenGivenUp = true;
    disk.WaitsInOpen = 1;
    view.OnEventLoop = [this] { state.StopFlag = true; };
    const TDiskHashingOutcome outcome = Run();
    EXPECT_FALSE(outcome.Read);
    EXPECT_TRUE(disk.ReadsAsked.empty());
    EXPECT_EQ(disk.Calls, (std::vector<std::string>{"open " + kDisk, "close"}));
    EXPECT_FALSE(disk.IsOpen);
}

struct RefusedLengthCase {
    const char* Name;
    std::optional<std::int64_t> Length; // none: the length query fails
    std::string Error;
};

class DiskLengthRefusalTest : public DiskHashingRunTest, public testing::WithParamInterface<RefusedLengthCase> {};

// A disk of no bytes has no digest to prove it unchanged: the SHA-1 of no data is not one.
TEST_P(DiskLengthRefusalTest, NamesTheDiskClosesItAndReadsAndShowsNothing) {
    disk.Length = GetParam().Length;
    try {
        Run();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Error);
    }
    // "close" comes last although the run ends in an exception: the device must be released on the
    // error path too.
    EXPECT_EQ(disk.Calls, (std::vector<std::string>{"open " + kDisk, "length", "close"}));
    EXPECT_TRUE(disk.ReadsAsked.empty());
    EXPECT_TRUE(view.Shown.empty());
    EXPECT_FALSE(state.ResultsList);
}

// The first message ends in a blank, while the other two quote the path without one. Zero and a
// negative length are refused with the same text.
INSTANTIATE_TEST_SUITE_P(Lengths, DiskLengthRefusalTest,
                         testing::Values(RefusedLengthCase{"NotTold", std::nullopt,
                                                           "Unable to determine byte capacity of disk " + kDisk + " "},
                                         RefusedLengthCase{"Zero", 0, "\"" + kDisk + "\" has no bytes to read"},
                                         RefusedLengthCase{"BelowZero", -1, "\"" + kDisk + "\" has no bytes to read"}),
                         [](const testing::TestParamInfo<RefusedLengthCase>& info) { return info.param.Name; });

TEST_F(DiskHashingRunTest, TheResultsListHoldsSevenLinesAndIsSavedWithCrLf) {
    disk = TScriptedDisk("abc");
    // A disk of one block gets one turn, so the clock moves once between start and end: 3723 s =
    // 3600 + 2 * 60 + 3, which takes 09.05.07 to 10.07.10.
    view.OnEventLoop = [this] { view.Clock += 3723s; };
    Run();
    const std::vector<std::string> expected = {
        "Disk ID: " + kDisk + " ",
        "Model Number: [Model: Sample Disk]",
        "Disk Size: 3 bytes , 3 bytes.",
        "Started at: 20-12-26 09.05.07",
        "Computed Hash: A9993E364706816ABA3E25717850C26C9CD0D89D",
        "Hash computed at: 20-12-26 10.07.10",
        "Time taken: 1 hrs, 2 min, 3 sec",
    };
    // The size is punctuated differently in the two places: "3 bytes , 3 bytes." in the results
    // and "3 bytes, 3 bytes" in the field. Both are compared exactly.
    EXPECT_EQ(*state.ResultsList, expected);
    EXPECT_EQ(view.Fields[TDiskField::DiskName], kDisk + " ");
    EXPECT_EQ(view.Fields[TDiskField::ByteCapacity], "3 bytes, 3 bytes");
    EXPECT_EQ(view.Fields[TDiskField::StartTime], "20-12-26 09.05.07");
    EXPECT_EQ(view.Fields[TDiskField::EndTime], "20-12-26 10.07.10");
    EXPECT_EQ(view.Fields[TDiskField::TimeTaken], "1 hrs, 2 min, 3 sec");
    // The last line gets its CR LF as well, so the text ends in a line break.
    EXPECT_EQ(ResultsText({"a", "b"}), "a\r\nb\r\n");
}

struct FurtherCase {
    const char* Name;
    std::vector<HashAlgorithm> Further;
    std::vector<std::string> Lines; // after "Computed Hash: "
};

// googletest finds PrintTo by the argument's namespace and uses it to describe the parameter;
// without it, a struct like this is printed as raw bytes.
void PrintTo(const FurtherCase& c, std::ostream* out) {
    *out << c.Name;
}

class DiskFurtherHashesTest : public DiskHashingRunTest, public testing::WithParamInterface<FurtherCase> {};

// Each digest asked for beside SHA-1 gets a line after the SHA-1's, in item order; SHA-1 itself is
// the "Computed Hash" line, and none asked for leaves the seven lines as they are.
TEST_P(DiskFurtherHashesTest, FollowTheSha1LineOfTheResults) {
    disk = TScriptedDisk(PatternBytes(196708));
    THashAlgorithms further;
    // The order of adding does not decide the order of the lines: SHA256 is added before MD5 in
    // one case, yet its line comes after.
    for (const HashAlgorithm algorithm : GetParam().Further)
        further.Add(algorithm);
    const TDiskHashingOutcome outcome = HashDisk(DiskChoiceOf(kLine), state, disk, view, further);
    EXPECT_TRUE(outcome.Complete);
    std::vector<std::string> expected = {"Computed Hash: 936B41025BB8062C48B71F4EBBC727453358086E"};
    expected.insert(expected.end(), GetParam().Lines.begin(), GetParam().Lines.end());
    // An ASSERT, because the iterator arithmetic that follows needs at least six lines. With two
    // further digests there are 9 lines: indices 4 to 6 hold the digests and index 7 the end time.
    ASSERT_EQ(state.ResultsList->size(), 7 + GetParam().Lines.size());
    EXPECT_EQ(std::vector<std::string>(state.ResultsList->begin() + 4, state.ResultsList->end() - 2), expected);
    EXPECT_TRUE(state.ResultsList->at(5 + GetParam().Lines.size()).starts_with("Hash computed at: "));
    // The whole disk was read once, whatever the digests.
    EXPECT_EQ(disk.ReadsAsked, (std::vector<std::size_t>{65536, 65536, 65536, 100}));
}

using enum HashAlgorithm;

// Of PatternBytes(196708), by Python's hashlib.
INSTANTIATE_TEST_SUITE_P(
    Digests, DiskFurtherHashesTest,
    testing::Values(FurtherCase{"None", {}, {}}, FurtherCase{"Sha1Alone", {SHA1}, {}},
                    FurtherCase{"Md5AndSha256",
                                {SHA256, SHA1, MD5},
                                {"Computed MD5 Hash: 3AD778C6D582B93327376890B730D075",
                                 "Computed SHA-256 Hash: "
                                 "C322147D3127FC475664DC04B9042E43DC24161FC07F75E378B1DECD957EAA95"}},
                    FurtherCase{"Sha512",
                                {SHA512},
                                {"Computed SHA-512 Hash: "
                                 "E5E851A5F5FA9F3893ED9C11D69C0C9306DFF53BADA1FCC912D2FB2B7E46987D"
                                 "6FC4FE1CCCC5852B957464C425E4C5A9053C1355FFEF575C772EF8E5C77BE9AC"}}),
    [](const testing::TestParamInfo<FurtherCase>& info) { return info.param.Name; });

struct UnfinishedCase {
    const char* Name;
    bool Stopped; // else the second read fails
    std::string Text;
};

void PrintTo(const UnfinishedCase& c, std::ostream* out) {
    *out << c.Name;
}

class DiskFurtherHashesUnfinishedTest : public DiskHashingRunTest,
                                        public testing::WithParamInterface<UnfinishedCase> {};

// No digest of part of a disk, neither of SHA-1 nor of those beside it.
TEST_P(DiskFurtherHashesUnfinishedTest, SayWhyThereIsNoDigestAsTheSha1LineDoes) {
    disk = TScriptedDisk(PatternBytes(3 * 65536));
    // A stop is set in the first turn, after one block; a read error comes at the second read.
    // Either way some bytes are already in all the digests when the run ends.
    if (GetParam().Stopped)
        view.OnEventLoop = [this] { state.StopFlag = true; };
    else
        disk.ReadLimits[1] = -1;
    THashAlgorithms further(MD5);
    further.Add(SHA256);
    const TDiskHashingOutcome outcome = HashDisk(DiskChoiceOf(kLine), state, disk, view, further);
    // FurtherHashes carries the reason in place of each digest, so its text may be shown but must
    // not be taken for a hash unless the run was complete.
    EXPECT_EQ(outcome.FurtherHashes,
              (std::vector<TAlgorithmDigest>{{MD5, GetParam().Text}, {SHA256, GetParam().Text}}));
    EXPECT_EQ(state.ResultsList->at(4), "Computed Hash: " + GetParam().Text);
    EXPECT_EQ(state.ResultsList->at(5), "Computed MD5 Hash: " + GetParam().Text);
    EXPECT_EQ(state.ResultsList->at(6), "Computed SHA-256 Hash: " + GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Ends, DiskFurtherHashesUnfinishedTest,
                         testing::Values(UnfinishedCase{"Stopped", true, "Hashing process aborted by user"},
                                         UnfinishedCase{"ReadError", false, "Not computed: read error"}),
                         [](const testing::TestParamInfo<UnfinishedCase>& info) { return info.param.Name; });

// For a view that keeps a progress of its own: after every block, not every ProgressInterval.
TEST_F(DiskHashingRunTest, EveryBlockTellsTheBytesHashedOfTheLength) {
    disk = TScriptedDisk(PatternBytes(196708));
    Run();
    // The counts are running totals, not block sizes: three steps of 65536 reach 196608, and the
    // last 100 bytes bring the total to the length.
    EXPECT_EQ(view.Hashed, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                               {65536, 196708}, {131072, 196708}, {196608, 196708}, {196708, 196708}}));
}

TEST_F(DiskHashingRunTest, TheFirstUpdateChangesNoLabelAndTheSecondShowsTheSpeed) {
    disk = TScriptedDisk(PatternBytes(5 * 65536));
    // With five blocks, updates fall after blocks 2 and 4. The first shows nothing; the second
    // shows the speed and the one block left, 327680 - 262144 = 65536. The closing "0" comes from
    // the end of the run.
    state.ProgressInterval = 2;
    view.OnEventLoop = [this] { view.Clock += 5s; };
    Run();
    std::vector<std::pair<TDiskField, std::string>> progress;
    // Shown keeps every field in the order it was set, so the two progress fields are picked out
    // before comparing.
    for (const auto& shown : view.Shown)
        if (shown.first == TDiskField::Speed || shown.first == TDiskField::BytesLeftToHash)
            progress.push_back(shown);
    // Two blocks in 10 s: 13,107 bytes a second, 786,420 a minute.
    const std::vector<std::pair<TDiskField, std::string>> expected = {
        {TDiskField::Speed, "767.99 KiB p\\min"},
        {TDiskField::BytesLeftToHash, "65536 bytes, 64 KiB"},
        {TDiskField::BytesLeftToHash, "0"},
    };
    EXPECT_EQ(progress, expected);
}

// 6000 blocks of 65536 bytes are 393,216,000; over 10 s and times 60 that is 2,359,296,000 a
// minute, or 2.197 GiB. Two decimals would give 2.20, and the closing zero is dropped, just as
// 1048577 bytes show as 1 MiB.
TEST(DiskProgressTest, SixThousandBlocksInTenSecondsAreTwoPointTwoGibAMinute) {
    const auto texts = ProgressTextsOf(6000, 10s, 1048577, ".");
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->Speed, "2.2 GiB p\\min");
    EXPECT_EQ(texts->BytesLeft, "1048577 bytes, 1 MiB");
}

TEST(DiskProgressTest, SecondsAreWholeAndAnIntervalUnderASecondCountsItsMilliseconds) {
    // 10.9 s count as 10; 250 ms give four times the interval a second.
    EXPECT_EQ(ProgressTextsOf(6000, 10900ms, 0, ".")->Speed, "2.2 GiB p\\min");
    // 700 blocks are 45,875,200 bytes; four times that a second and 60 times that a minute is
    // 11,010,048,000, or 10.25 GiB. Cutting 250 ms to whole seconds would leave a division by
    // zero.
    EXPECT_EQ(ProgressTextsOf(700, 250ms, 0, ".")->Speed, "10.25 GiB p\\min");
    // No time passed means no speed can be given, so there are no texts at all.
    EXPECT_FALSE(ProgressTextsOf(700, 0ms, 0, "."));
}

TEST(DiskProgressTest, SizesTakeTheLocalesDecimalSeparator) {
    const auto texts = ProgressTextsOf(700, 250ms, 1572864, ",");
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->Speed, "10,25 GiB p\\min");
    EXPECT_EQ(texts->BytesLeft, "1572864 bytes, 1,5 MiB");
}

// The interval lives in the state, not in the run: the removable disk lowers it to 700, and the
// fixed disk after it does not raise it again.
TEST_F(DiskHashingRunTest, ADiskThatIsNotFixedMakesEveryLaterRunUpdateEvery700Blocks) {
    disk = TScriptedDisk("abc");
    EXPECT_EQ(state.ProgressInterval, 6000);
    Run(kLine);
    EXPECT_EQ(state.ProgressInterval, 6000);
    Run(kRemovableLine);
    EXPECT_EQ(state.ProgressInterval, 700);
    Run(kLine);
    EXPECT_EQ(state.ProgressInterval, 700);
}

// The ID keeps its blank for display and for the results; DevicePathOf has to be applied before
// the device is opened.
TEST(DiskChoiceTest, TheDevicePathLosesTheBlankTheLineLeavesAfterIt) {
    const TDiskChoice choice = DiskChoiceOf(kLine);
    EXPECT_EQ(choice.DiskDeviceID, kDisk + " ");
    EXPECT_EQ(choice.ModelField, "[Model: Sample Disk]");
    EXPECT_EQ(choice.MediaTypeField, "[Type of Media: Fixed hard disk media]");
    EXPECT_EQ(DevicePathOf(choice.DiskDeviceID), kDisk);
}

} // namespace
} // namespace pondmark::test
