// pondmark-cli disks and disk: the list lines of a sysfs tree, and a file standing in for a disk.
#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

#include "cli/cli.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "support/file_bytes.h"
#include "support/sysfs_fixture.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

// Calls the command's function directly instead of going through RunCli, because only so can the
// folder to list be handed in. The tests thus see the disks of a tree they made and not those of
// the machine they run on.
Result ListDisks(const std::filesystem::path& sysBlock) {
    std::ostringstream out, err;
    const int status = cli::RunDisksCommand({}, out, err, sysBlock);
    return {status, out.str(), err.str()};
}

// Splits at newlines and drops them. A newline at the end adds no empty element, so "a\nb\n" and
// "a\nb" both give two lines; a carriage return would stay in its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares the complete list, so the number of disks, their order by name and the trailing space
// of each line are all fixed here.
TEST(DisksCommandTest, PrintsTheListLineOfEveryDisk) {
    TempFolder sys;
    const Result result = ListDisks(MakeSysBlock(sys.Path(), DisksOfEveryKind()));
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    // A property the tree does not give leaves its brackets empty, and a missing size leaves "
    // bytes" without a number, as for vda. Brackets within a model name are printed as they are,
    // so a line cannot be split at brackets alone.
    EXPECT_EQ(Lines(result.Out),
              (std::vector<std::string>{
                  "ID /dev/loop0  [1024 KiB] [Model: ] [# Partitions: 0] [Manufacturer: ] [Type of Media: Fixed hard "
                  "disk media] [Interface: Loop] ",
                  "ID /dev/nvme0n1  [476.94 GiB] [Model: WD [Blue] SN570] [# Partitions: 2] [Manufacturer: ] [Type of "
                  "Media: Fixed hard disk media] [Interface: NVMe] ",
                  "ID /dev/sda  [1.82 TiB] [Model: Samsung SSD 860] [# Partitions: 3] [Manufacturer: ATA] [Type of "
                  "Media: Fixed hard disk media] [Interface: IDE] ",
                  "ID /dev/sdb  [14.32 GiB] [Model: ] [# Partitions: 1] [Manufacturer: SanDisk] [Type of Media: "
                  "Removable Media] [Interface: USB] ",
                  "ID /dev/vda  [ bytes] [Model: ] [# Partitions: 0] [Manufacturer: 0x1af4] [Type of Media: Fixed hard "
                  "disk media] [Interface: VirtIO] ",
              }));
}

// A failed listing must leave standard output empty, so that a script cannot take it for a machine
// without disks; the status and the one line on standard error carry the failure.
TEST(DisksCommandTest, AListingErrorIsItsOneLineOnStandardError) {
    TempFolder sys;
    // "block" is not created below the temporary folder, which is what makes the listing fail.
    const Result result = ListDisks(sys.Path() / "block");
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "pondmark-cli: EOSError:System error, (OS Code 2): No such file or directory: \"" +
                              (sys.Path() / "block").string() + "\"\n");
}

class DiskCommandTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test finds an image or results file
    // left by another.
    TempFolder folder;
};

// An ordinary file takes the place of the device, so the command can be run without a disk or the
// rights to read one.
TEST_F(DiskCommandTest, ReadsAStandInWholeAndPrintsTheSevenResultLines) {
    // 196708 is 3 * 65536 + 100, so it is no multiple of a 512-byte sector: bytes dropped or added
    // at the end of the read would change the digest.
    const auto image = folder.Write("disk.img", PatternBytes(196708)).string();
    const Result result = RunCli({"disk", image});
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::vector<std::string> lines = Lines(result.Out);
    // An assertion that stops the test, because the checks below index into the lines and would
    // run past the end of a shorter output.
    ASSERT_EQ(lines.size(), 7u) << result.Out;
    EXPECT_EQ(lines[0], "Disk ID: " + image);
    EXPECT_EQ(lines[1], "Model Number: ");
    // 196708 / 1024 is 192.098, shown with one decimal as 192.1; the exact count follows it.
    EXPECT_EQ(lines[2], "Disk Size: 192.1 KiB , 196708 bytes.");
    // The times vary from run to run, so the lines that hold them are checked by their beginnings
    // only.
    EXPECT_TRUE(lines[3].starts_with("Started at: "));
    // By Python's hashlib.
    EXPECT_EQ(lines[4], "Computed Hash: 936B41025BB8062C48B71F4EBBC727453358086E");
    EXPECT_TRUE(lines[5].starts_with("Hash computed at: "));
    EXPECT_TRUE(lines[6].starts_with("Time taken: "));
    EXPECT_EQ(result.Err, "");
}

// Standard output ends its lines with a newline, the saved file with a carriage return and a
// newline; otherwise the two must agree byte for byte.
TEST_F(DiskCommandTest, SaveWritesTheSameLinesWithCrLf) {
    const auto image = folder.Write("disk.img", "abc").string();
    const auto saved = folder.Path() / "results.txt";
    const Result result = RunCli({"disk", "--save", saved.string(), image});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // The expected file is built from what this same run printed. The times in it can therefore be
    // compared too, which fixed text would not allow.
    std::string expected;
    for (const std::string& line : Lines(result.Out))
        expected += line + "\r\n";
    EXPECT_EQ(FileBytes(saved), expected);
    // The comparison above would also hold for two empty outputs; this makes sure that a real
    // digest was saved.
    EXPECT_NE(expected.find("Computed Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\r\n"), std::string::npos);
}

// One read of the disk gives every digest asked for; SHA-1 is the "Computed Hash" line.
TEST_F(DiskCommandTest, DigestsBesideSha1FollowItsLineAndAreSavedToo) {
    const auto image = folder.Write("disk.img", PatternBytes(196708)).string();
    const auto saved = folder.Path() / "results.txt";
    // SHA-1 stands second in the option, yet its line is expected first among the digests, with
    // MD5 and SHA-256 after it.
    const Result result = RunCli({"disk", "-a", "md5,sha1,sha256", "--save", saved.string(), image});
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::vector<std::string> lines = Lines(result.Out);
    // The seven usual lines and one more for each of the two further digests.
    ASSERT_EQ(lines.size(), 9u) << result.Out;
    // By Python's hashlib.
    EXPECT_EQ(lines[4], "Computed Hash: 936B41025BB8062C48B71F4EBBC727453358086E");
    EXPECT_EQ(lines[5], "Computed MD5 Hash: 3AD778C6D582B93327376890B730D075");
    EXPECT_EQ(lines[6], "Computed SHA-256 Hash: C322147D3127FC475664DC04B9042E43DC24161FC07F75E378B1DECD957EAA95");
    EXPECT_TRUE(lines[7].starts_with("Hash computed at: "));
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\r\n";
    // Takes in the two added digest lines, which a file written from the usual seven alone would
    // lack.
    EXPECT_EQ(FileBytes(saved), expected);
    EXPECT_EQ(result.Err, "");
}

// As a loop device with no file behind it: the SHA-1 of no data would prove nothing of a disk.
TEST_F(DiskCommandTest, AStandInOfNoBytesIsRefusedWithNoResultsPrintedOrSaved) {
    const auto image = folder.Write("empty.img", "").string();
    const auto saved = folder.Path() / "results.txt";
    const Result result = RunCli({"disk", "--save", saved.string(), image});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "pondmark-cli: \"" + image + "\" has no bytes to read\n");
    // Not even an empty results file may be left behind, as it could be mistaken for a finished
    // run.
    EXPECT_FALSE(std::filesystem::exists(saved));
}

// The image stands in for the disk: saved over, the results would destroy what they are of.
TEST_F(DiskCommandTest, ResultsAreNeverSavedOverTheDiskTheyAreOf) {
    const auto image = folder.Write("disk.img", "disk").string();
    const std::string link = (folder.Path() / "link.img").string();
    // The link gives the image a second name, so comparing the two paths as text would not reveal
    // that they are the same file.
    std::filesystem::create_symlink(image, link);
    for (const std::string& save : {image, link}) {
        const Result result = RunCli({"disk", "--save", save, image});
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Out, "");
        // The message names the image as it was given for DEVICE, also when --save was given the
        // link. Text after this first line is not checked.
        EXPECT_TRUE(result.Err.starts_with("pondmark-cli: --save: The results would replace \"" + image +
                                           "\", the disk they are of\n"))
            << result.Err;
        // The bytes are read back because a refusal that came after the file was opened for
        // writing would already have emptied it.
        EXPECT_EQ(FileBytes(image), "disk");
    }
}

struct RefusalCase {
    // Becomes part of the test's name through the function at the end of the suite, so it must be
    // unique in it and hold no spaces or punctuation.
    const char* Name;
    // The folder is meant by an empty string among the arguments; an empty list means that disk is
    // given no arguments at all.
    std::vector<std::string> Arguments; // {} stands for the folder
    // FOLDER stands for the temporary folder's path. Only the beginning of standard error has to
    // match.
    std::string Err;
};

class DiskCommandRefusalTest : public testing::TestWithParam<RefusalCase> {};

// The refusals share status 2 and an empty standard output, so only the arguments and the message
// differ from case to case.
TEST_P(DiskCommandRefusalTest, ReadsNothingAndSaysWhy) {
    TempFolder folder;
    std::vector<std::string> arguments = {"disk"};
    for (const std::string& argument : GetParam().Arguments)
        arguments.push_back(argument.empty() ? folder.Path().string() : argument);
    const Result result = RunCli(arguments);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    std::string err = GetParam().Err;
    // Replaces the first FOLDER alone, the 6 being its length; a message that named the folder
    // twice would need a loop here.
    if (const std::size_t at = err.find("FOLDER"); at != std::string::npos)
        err.replace(at, 6, folder.Path().string());
    // Cut to the expected length, so further text may follow. An output shorter than expected
    // still fails, since the cut leaves it short.
    EXPECT_EQ(result.Err.substr(0, err.size()), err);
}

// SaveToAFolder names /dev/null, which NoDisk shows to be refused for its capacity. That the
// complaint is about the results file instead proves that --save is tried first.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DiskCommandRefusalTest,
    testing::Values(
        RefusalCase{"NoDevice", {}, "pondmark-cli: disk takes one DEVICE\n"},
        RefusalCase{"Missing",
                    {"/nonexistent/sdz"},
                    "pondmark-cli: System error, (OS Code 2): No such file or directory: \"/nonexistent/sdz\"\n"},
        RefusalCase{"NoDisk", {"/dev/null"}, "pondmark-cli: Unable to determine byte capacity of disk /dev/null\n"},
        // Found out before the read, not after hours of it.
        RefusalCase{"SaveToAFolder",
                    {"--save", "", "/dev/null"},
                    "pondmark-cli: Unable to create file \"FOLDER\": Is a directory\n"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.Name; });

} // namespace
} // namespace pondmark::test
