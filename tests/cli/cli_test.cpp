/*
 * Runs the command line in process through RunCli and compares exit status, standard output and
 * standard error with what each case expects. The statuses keep one meaning throughout: 0 for
 * success, 1 for a comparison that failed, 2 for arguments or input that could not be used. Inputs
 * are written into temporary folders whose paths are known only while a test runs, so the case
 * tables hold markers such as FOLDER, TREE or DIR, and the test bodies put the real paths in
 * before they compare. Text that changes from run to run, such as the time taken and the first
 * line of a report, is cut off first; the remainder is mostly compared byte for byte. The sections
 * follow the commands: text, file, files, the argument errors, compare-files, compare-dirs, check,
 * and at the end help and version.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_run.h"
#include "format/csv_export.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// SHA-1 of the three bytes "abc", in the upper case that the digest lines use. It is a
// string_view, which has no operator+ with a literal, so the tests wrap it in std::string before
// they build a line from it.
constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";
// SHA-1 of no bytes at all. It serves here to make a file name look like a genuine digest line.
constexpr std::string_view kEmptySha1 = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";

// Input is what standard input holds. Where Arguments already give a text, Input is left empty, so
// a run that read standard input instead of the operand would print the digest of nothing and
// fail.
struct TextCase {
    std::vector<std::string> Arguments;
    std::string Input;
    std::string Out;
};

// The fixture carries no state: a text run touches no file, so the parameter is all that a case
// needs.
class TextCommandTest : public testing::TestWithParam<TextCase> {};

// Standard error has to be empty as well, so a warning beside a correct digest fails the case. It
// is also streamed into the status check, since a wrong status is usually explained there.
TEST_P(TextCommandTest, PrintsTheUpperCaseDigestOnOneLine) {
    const Result result = RunCli(GetParam().Arguments, GetParam().Input);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, GetParam().Out);
    EXPECT_EQ(result.Err, "");
}

// The first two cases must print the same digest, once from the operand and once from standard
// input. The others vary the spelling of the algorithm (md5, SHA-1, SHA256, Sha512), the place of
// the option before or after the text, and the joined form with an equals sign. In the "a\r\nb"
// case four bytes are digested; dropping the CR would give another MD5.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCommandTest,
    testing::Values(TextCase{{"text", "abc"}, "", std::string(kAbcSha1) + "\n"},
                    TextCase{{"text"}, "abc", std::string(kAbcSha1) + "\n"},
                    TextCase{{"text", "-a", "md5", "abc"}, "", "900150983CD24FB0D6963F7D28E17F72\n"},
                    TextCase{{"text", "abc", "--algorithm", "SHA-1"}, "", std::string(kAbcSha1) + "\n"},
                    TextCase{{"text", "--algorithm=SHA256", "abc"},
                             "",
                             "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\n"},
                    TextCase{{"text", "-a", "Sha512", "abc"},
                             "",
                             "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
                             "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F\n"},
                    // An empty text and empty input have a digest like any other.
                    TextCase{{"text", ""}, "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709\n"},
                    TextCase{{"text"}, "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709\n"},
                    // Standard input is taken byte for byte, line breaks included.
                    TextCase{{"text", "-a", "md5"}, "a\r\nb", "65D5F03C46E62E3F2BABBE712D2CE464\n"},
                    // After "--", --help is a text like any other.
                    TextCase{{"text", "--", "--help"}, "", "9A8265A5BA2C33881E2717E7581DF323A5188174\n"}));

// The stream yields "ab" and then fails, so a digest of the part already read would be wrong
// without showing it; the output must stay empty. This plain TEST can share the fixture's name
// because the parameterised cases are registered under "Texts/TextCommandTest", a different suite.
TEST(TextCommandTest, StandardInputThatCannotBeReadIsAnErrorAndNoDigest) {
    const Result result = RunCli({"text"}, "ab", "standard input could not be read: Is a directory");
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "pondmark-cli: standard input could not be read: Is a directory\n");
}

// GoogleTest builds a new fixture object for each test, so every test starts with a folder of its
// own and may reuse names such as "abc.txt" or "out.csv".
class FileCommandTest : public testing::Test {
protected:
    TempFolder folder;
};

// Two blanks part the digest from the name. An empty file shows a notice in the digest's place
// with the same two blanks, and it is no error: the status stays 0.
TEST_F(FileCommandTest, PrintsOneLinePerFileAsTheFilePageShowsIt) {
    const auto abc = folder.Write("abc.txt", "abc").string();
    const auto empty = folder.Write("empty", "").string();
    const Result result = RunCli({"file", abc, empty});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, std::string(kAbcSha1) + "  " + abc + "\nNOT COMPUTED, ZERO BYTE FILE  " + empty + "\n");
}

// The missing file is named first on purpose: a run that stopped at the first failure would print
// no digest at all. The one failure still decides the status, although the second file went well.
TEST_F(FileCommandTest, FileThatCannotBeReadIsReportedAndTheOthersAreStillDone) {
    const auto abc = folder.Write("abc.txt", "abc").string();
    const auto missing = (folder.Path() / "missing.txt").string();
    const Result result = RunCli({"file", "-a", "sha256", missing, abc});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD  " + abc + "\n");
    EXPECT_EQ(result.Err, "pondmark-cli: Unable to open file \"" + missing + "\": No such file or directory\n");
}

// Reason is the system's own wording for the error, which ends the message: a name that does not
// exist, a regular file used as a folder, and links that lead round in a circle.
struct OpenFailure {
    std::string Name; // in a folder holding the file "abc.txt" and the links "loop" and "pool" to each other
    std::string Reason;
};

class FileOpenFailureTest : public testing::TestWithParam<OpenFailure> {};

TEST_P(FileOpenFailureTest, SaysWhyTheSystemRefusedIt) {
    TempFolder folder;
    folder.Write("abc.txt", "abc");
    // A link may be made before its target exists, so the circle can be closed by the second call.
    // Both targets are bare names, which the system looks up from the folder holding the link.
    std::filesystem::create_symlink("pool", folder.Path() / "loop");
    std::filesystem::create_symlink("loop", folder.Path() / "pool");
    const auto name = (folder.Path() / GetParam().Name).string();
    const Result result = RunCli({"file", "-a", "sha512", name});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "pondmark-cli: Unable to open file \"" + name + "\": " + GetParam().Reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Reasons, FileOpenFailureTest,
                         testing::Values(OpenFailure{"missing", "No such file or directory"},
                                         OpenFailure{"abc.txt/inside", "Not a directory"},
                                         OpenFailure{"loop", "Too many levels of symbolic links"}));

// Verdict is the whole line expected after the digest line, with its line break, or empty when no
// comparison is to be reported.
struct ExpectCase {
    std::string Expected;
    int Status;
    std::string Verdict;
};

class ExpectTest : public testing::TestWithParam<ExpectCase> {};

// The digest line is printed whatever the comparison gives; only the verdict after it and the
// status change. A mismatch is status 1, which a script can tell from the 2 of a file that could
// not be read.
TEST_P(ExpectTest, ComparesAsTheFilePageDoes) {
    TempFolder folder;
    const auto abc = folder.Write("abc.txt", "abc").string();
    const Result result = RunCli({"file", "--expect", GetParam().Expected, abc});
    EXPECT_EQ(result.Status, GetParam().Status) << result.Err;
    EXPECT_EQ(result.Out, std::string(kAbcSha1) + "  " + abc + "\n" + GetParam().Verdict);
}

// The first value is in lower case with a blank before it and a line break after it, and still
// matches. The second differs from the true digest in its last digit alone, E for D. Three dots
// count as no expected value, so no verdict is printed and the status is 0; an empty value, by
// contrast, is refused among the wrong arguments below.
INSTANTIATE_TEST_SUITE_P(Values, ExpectTest,
                         testing::Values(ExpectCase{" a9993e364706816aba3e25717850c26c9cd0d89d\n", 0,
                                                    "Expected hash matches the computed file hash, OK\n"},
                                         ExpectCase{"A9993E364706816ABA3E25717850C26C9CD0D89E", 1,
                                                    "Expected hash DOES NOT match the computed file hash!\n"},
                                         ExpectCase{"...", 0, ""}));

// There is no field for the verdict: the test derives it from Status, as the only outcomes here
// are a match (0) and a mismatch (1).
struct ZeroByteExpectCase {
    std::string Algorithm;
    std::string Expected;
    int Status;
};

class ZeroByteExpectTest : public testing::TestWithParam<ZeroByteExpectCase> {};

// A zero-byte file shows no digest; the digest of empty input is what other tools give for it.
TEST_P(ZeroByteExpectTest, MatchesOnlyTheDigestOfEmptyInput) {
    TempFolder folder;
    const auto empty = folder.Write("empty", "").string();
    const Result result = RunCli({"file", "-a", GetParam().Algorithm, "--expect", GetParam().Expected, empty});
    EXPECT_EQ(result.Status, GetParam().Status) << result.Err;
    // The parentheses around the choice are needed: + binds more tightly than ?:, so without them
    // the joined text would become part of the condition. The file's line shows the notice in
    // every case, even where the expected digest matches.
    EXPECT_EQ(result.Out, "NOT COMPUTED, ZERO BYTE FILE  " + empty + "\n" +
                              (GetParam().Status == 0 ? "Expected hash matches the computed file hash, OK\n"
                                                      : "Expected hash DOES NOT match the computed file hash!\n"));
}

// The matching values are the digests of no bytes for three algorithms, in either case and with
// blanks around one of them. The first mismatch is the SHA-1 of "abc"; the last is the SHA-256 of
// no bytes with its final digit raised from 5 to 6.
INSTANTIATE_TEST_SUITE_P(
    Values, ZeroByteExpectTest,
    testing::Values(ZeroByteExpectCase{"sha1", "da39a3ee5e6b4b0d3255bfef95601890afd80709", 0},
                    ZeroByteExpectCase{"md5", " D41D8CD98F00B204E9800998ECF8427E ", 0},
                    ZeroByteExpectCase{"sha256", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", 0},
                    // Another algorithm's empty digest, or any other digest, is still a mismatch.
                    ZeroByteExpectCase{"sha1", "A9993E364706816ABA3E25717850C26C9CD0D89D", 1},
                    ZeroByteExpectCase{"sha256", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B856",
                                       1}));

// The line keeps "-" as the name, just as it was given, so the output has the same shape as for a
// file on disk.
TEST_F(FileCommandTest, DashIsStandardInputReadToItsEnd) {
    const Result result = RunCli({"file", "-"}, "abc");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, std::string(kAbcSha1) + "  -\n");
}

TEST_F(FileCommandTest, PipeIsReadToItsEndAndDigested) {
    const auto fifo = folder.Path() / "pipe";
    MakeFifo(fifo);
    // The writer has to run beside the test: opening a FIFO for reading waits until someone opens
    // it for writing, and the other way round, so doing both in turn on one thread would hang. A
    // pipe that the user names is read; one that a list names is refused, as the check cases show.
    WriteIntoFifoInBackground(fifo, "hello");
    const Result result = RunCli({"file", fifo.string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "AAF4C61DDCC5E8A2DABEDE0F3B482CD9AEA9434D  " + fifo.string() + "\n");
}

// Kind is the wording expected in parentheses after "not a regular file".
struct NoEndCase {
    std::string Name;
    std::string Kind;
};

class FileWithoutEndTest : public testing::TestWithParam<NoEndCase> {};

// Never the digest of empty input ("zero byte"), and never a wait without end.
TEST_P(FileWithoutEndTest, IsRefusedWithWhatItIs) {
    const Result result = RunCli({"file", GetParam().Name});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "pondmark-cli: Unable to digest \"" + GetParam().Name + "\": not a regular file (" +
                              GetParam().Kind + ")\n");
}

// The three devices would go wrong in different ways if they were read: /dev/null ends at once and
// would pass for an empty file, while /dev/zero and /dev/urandom go on for ever. All are refused
// by what they are, before their contents matter.
INSTANTIATE_TEST_SUITE_P(Devices, FileWithoutEndTest,
                         testing::Values(NoEndCase{"/dev/zero", "character device"},
                                         NoEndCase{"/dev/urandom", "character device"},
                                         NoEndCase{"/dev/null", "character device"}));

TEST_F(FileCommandTest, KernelFileIsReadToItsEndNotToItsListedLength) {
    // /proc lists 0 bytes for its files; their contents are what a reader gets.
    const std::string file = "/proc/self/mounts";
    // The mount table differs between machines, so the digest itself cannot be written down here.
    // The test checks the shape of the line instead.
    const Result result = RunCli({"file", "-a", "md5", file});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out.find("NOT COMPUTED"), std::string::npos) << result.Out;
    // An MD5 line is 32 digits, two blanks, the name and a line break. The name has 17 characters,
    // so the output must be 32 + 2 + 17 + 1 = 52 bytes, which leaves no room for a second line.
    EXPECT_EQ(result.Out.size(), 32 + 2 + file.size() + 1) << result.Out;
}

TEST_F(FileCommandTest, NameOnStandardErrorCannotMakeALineOfItsOwn) {
    // The part after the line break has the exact form of a digest line. Printed raw, the message
    // would put it on a line of its own, where it would read as a result for "forged.txt"; so the
    // break must appear as a backslash and an n.
    const std::string forged = std::string(kEmptySha1) + "  forged.txt";
    const auto missing = (folder.Path() / ("gone\n" + forged)).string();
    const Result result = RunCli({"file", "-a", "sha256", missing});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err, "pondmark-cli: Unable to open file \"" + folder.Path().string() + "/gone\\n" + forged +
                              "\": No such file or directory\n");
}

TEST_F(FileCommandTest, NameThatIsNotUtf8OrLooksLikeAnOptionIsAFileLikeAnyOther) {
    // The byte E9 is a letter in Latin-1 but is not valid UTF-8 before a full stop. The escape
    // ends there because a full stop is no hexadecimal digit; a letter from a to f in its place
    // would be read as part of the number.
    const auto latin1 = folder.Write("caf\xe9.txt", "abc").string();
    const auto dashed = folder.Write("-a", "abc");
    // Operands on both sides of "--" are digested. The expected output holds the Latin-1 name with
    // its byte unchanged, neither replaced nor escaped.
    const Result result = RunCli({"file", latin1, "--", dashed.string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out,
              std::string(kAbcSha1) + "  " + latin1 + "\n" + std::string(kAbcSha1) + "  " + dashed.string() + "\n");
}

TEST_F(FileCommandTest, FilesCommandPrintsEveryFileThenTheTotals) {
    // The subfolder is made before the file inside it is written.
    std::filesystem::create_directory(folder.Path() / "sub");
    const auto top = folder.Write("top.txt", "abc").string();
    const auto deeper = folder.Write("sub/deeper.txt", "abc").string();
    // The report lies in the very folder that is digested, yet the totals stay at 2 files and 6
    // bytes: the program's own output is no part of its run.
    const auto csv = (folder.Path() / "out.csv").string();
    const Result result = RunCli({"files", "--flag-duplicates", "--csv", csv, folder.Path().string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // The folder's own file comes before the one in the subfolder, although "sub" sorts before
    // "top". Two files with equal contents make one duplicate, as one file of each group is not
    // counted, and 3 + 3 bytes make the 6 of the total.
    const std::string expected =
        std::string(kAbcSha1) + "  " + top + "\n" + std::string(kAbcSha1) + "  " + deeper +
        "\n1 duplicate file (all but one of each group)\n2 files digested, 6 bytes, time taken ";
    // The expected text stops right before the time taken, so only that much of the output is
    // compared.
    EXPECT_EQ(result.Out.substr(0, expected.size()), expected);
    EXPECT_NE(FileBytes(csv).find("\"Yes, of file "), std::string::npos) << FileBytes(csv);
}

TEST_F(FileCommandTest, FilesCommandTakesTheOptionsOfTheFileSPage) {
    std::filesystem::create_directories(folder.Path() / ".hidden");
    folder.Write("a.doc", "abc");
    folder.Write("b.txt", "abc");
    folder.Write(".hidden/c.doc", "abc");
    // The mask is in capitals and the files are not, so masks must match without regard to case.
    // "c.doc" is found only because --hidden lets the walk into ".hidden", and "b.txt" shows that
    // the mask still leaves files out.
    const Result masked = RunCli({"files", "--mask", "*.DOC", "--hidden", "-a", "md5", folder.Path().string()});
    EXPECT_EQ(masked.Status, 0) << masked.Err;
    EXPECT_NE(masked.Out.find("a.doc"), std::string::npos);
    EXPECT_NE(masked.Out.find("c.doc"), std::string::npos);
    EXPECT_EQ(masked.Out.find("b.txt"), std::string::npos);
    EXPECT_NE(masked.Out.find("900150983CD24FB0D6963F7D28E17F72"), std::string::npos);
}

TEST_F(FileCommandTest, NoRecurseLeavesOutEverySubfolder) {
    std::filesystem::create_directories(folder.Path() / "plain");
    const auto top = folder.Write("top.txt", "abc").string();
    folder.Write("plain/below.txt", "abc");
    const Result flat = RunCli({"files", "--no-recurse", folder.Path().string()});
    EXPECT_EQ(flat.Status, 0) << flat.Err;
    // Cutting at "1 file" leaves the digest lines alone. They must equal the one line for
    // "top.txt", so a line for the file below would fail the test wherever it stood.
    EXPECT_EQ(flat.Out.substr(0, flat.Out.find("1 file")), std::string(kAbcSha1) + "  " + top + "\n");
    // The total says "files" for a single file too, unlike the line about duplicates, which says
    // "1 duplicate file".
    EXPECT_NE(flat.Out.find("1 files digested, 3 bytes, "), std::string::npos) << flat.Out;
}

TEST_F(FileCommandTest, FilesCommandReportsTheFilesItCannotReadAndFails) {
    folder.Write("good.txt", "abc");
    // Both links point at a name that does not exist, so each is a file that fails to open. Two of
    // them show that the run goes on after the first failure and counts them all, while the good
    // file is still digested.
    std::filesystem::create_symlink(folder.Path() / "nowhere", folder.Path() / "broken");
    std::filesystem::create_symlink(folder.Path() / "nowhere", folder.Path() / "dangling");
    const Result result = RunCli({"files", folder.Path().string()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Out.find("good.txt"), std::string::npos);
    // The total is of the bytes digested: the links' own lengths are no part of it.
    EXPECT_NE(result.Out.find("1 files digested, 2 could not be digested, 3 bytes, "), std::string::npos) << result.Out;
    EXPECT_NE(result.Err.find("broken"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("dangling"), std::string::npos) << result.Err;
}

// However many files are digested at once, the lines and the reports are those of one at a
// time: only the time taken, on the last line, may differ.
TEST_F(FileCommandTest, FilesCompareDirsAndCheckPrintTheSameWhateverTheirJobs) {
    // File i goes into folder d(i mod 7) and holds i * 37 mod 5000 bytes of one letter. For i = 10
    // that is d3/f10 with 370 times "k"; for i = 0 it is an empty file. All the sizes differ, so
    // the only equal contents are those of f0 and "empty". The uneven sizes let jobs running side
    // by side finish out of order.
    for (int i = 0; i < 300; ++i) {
        const std::filesystem::path sub =
            std::filesystem::path("tree") / std::string("d").append(std::to_string(i % 7));
        // The same seven folders come up again and again; create_directories accepts a folder that
        // is already there.
        std::filesystem::create_directories(folder.Path() / sub);
        folder.Write((sub / std::string("f").append(std::to_string(i))).string(),
                     std::string(i * 37 % 5000, 'a' + i % 26));
    }
    folder.Write("tree/empty", "");
    folder.Write("tree/caf\xe9", "bytes");
    std::filesystem::create_symlink("nowhere", folder.Path() / "tree" / "dangling");
    const std::string tree = (folder.Path() / "tree").string();
    // The lines but the last, and the last up to its time taken.
    const auto withoutTime = [](const std::string& text) { return text.substr(0, text.rfind(", time taken")); };
    // One run with the given number of jobs, returned with the time taken cut off so that two runs
    // can be compared whole. Each run needs a CSV of its own, placed beside the tree and not in
    // it, or the second would overwrite the first.
    const auto files = [&](const char* jobs, const std::string& csv) {
        Result result = RunCli({"files", "-j", jobs, "--flag-duplicates", "--csv", csv, tree});
        EXPECT_EQ(result.Status, 2) << result.Err; // the dangling link cannot be read
        result.Out = withoutTime(result.Out);
        return result;
    };
    const Result one = files("1", (folder.Path() / "one.csv").string());
    const Result many = files("8", (folder.Path() / "many.csv").string());
    EXPECT_EQ(many.Out, one.Out);
    EXPECT_EQ(many.Err, one.Err);
    // The 302 files are the 300 of the loop, "empty" and the one whose name is not UTF-8; the
    // dangling link is the one that could not be digested. Checking the count guards against two
    // runs that agree only because both did nothing.
    EXPECT_NE(one.Out.find("302 files digested, 1 could not be digested, "), std::string::npos) << one.Out;
    // The logs' first lines hold the moment they were made.
    const auto withoutFirstLine = [](const std::string& text) { return text.substr(text.find('\n')); };
    EXPECT_EQ(withoutFirstLine(FileBytes(folder.Path() / "many.csv")),
              withoutFirstLine(FileBytes(folder.Path() / "one.csv")));

    // The link made every files run end with status 2. It goes now because the runs from here on
    // are expected to end with 0 or 1.
    std::filesystem::remove(folder.Path() / "tree" / "dangling");
    // The tree is compared with itself, so a match is certain and any difference between the two
    // outputs can come only from the number of jobs.
    const Result dirsOne = RunCli({"compare-dirs", "-j", "1", tree, tree});
    const Result dirsMany = RunCli({"compare-dirs", "--jobs", "8", tree, tree});
    EXPECT_EQ(dirsOne.Status, 0) << dirsOne.Err;
    EXPECT_EQ(dirsMany.Out, dirsOne.Out);

    // The list files made, checked after one file changed and one went.
    folder.Write("list", one.Out);
    // One listed file gets other contents and another is removed, after the list was written, so
    // that one check run shows all three outcomes: OK, FAILED, and FAILED open or read. By the
    // rule of the loop, f5 lies in d5 and f10 in d3.
    folder.Write("tree/d5/f5", "changed");
    std::filesystem::remove(folder.Path() / "tree" / "d3" / "f10");
    // The list is the output of the files command as it stands, closing lines included. Those hold
    // no digest, and the count of lines below shows that they get no verdict.
    const auto check = [&](const char* jobs) {
        return RunCli({"check", "-j", jobs, (folder.Path() / "list").string()});
    };
    const Result checkOne = check("1");
    const Result checkMany = check("8");
    EXPECT_EQ(checkOne.Status, 1) << checkOne.Err;
    EXPECT_EQ(checkMany.Out, checkOne.Out);
    EXPECT_EQ(checkMany.Err, checkOne.Err);
    // Every digested file gives exactly one line, whether it passed, changed or went missing: 302
    // lines for 302 files.
    EXPECT_EQ(std::count(checkOne.Out.begin(), checkOne.Out.end(), '\n'), 302) << checkOne.Out;
    EXPECT_NE(checkOne.Out.find("/d5/f5: FAILED\n"), std::string::npos) << checkOne.Out;
    EXPECT_NE(checkOne.Out.find("/d3/f10: FAILED open or read\n"), std::string::npos) << checkOne.Out;
    EXPECT_NE(checkOne.Out.find("/d4/f4: OK\n"), std::string::npos) << checkOne.Out;
}

// Options are added to the arguments that all cases share; Rows and HtmlRows are the same table in
// the two formats, so the rows of both have to be in the same order.
struct FilesReportCase {
    const char* Name;
    std::vector<std::string> Options;
    std::string Rows; // the CSV's lines after its header; FOLDER stands for the folder
    std::string HtmlRows;
};

// GoogleTest finds this by the type's namespace and prints the name when a case fails. Without it
// the message would show the bytes of the struct.
void PrintTo(const FilesReportCase& c, std::ostream* out) {
    *out << c.Name;
}

class FilesReportTest : public testing::TestWithParam<FilesReportCase> {};

// The reports, written as the rows come or once the duplicates are marked, hold the page's
// bytes: a row for each file hashed and an empty row for each file counted that the masks left
// out, in walk order, or sorted by digest (the empty rows first) when duplicates are flagged.
TEST_P(FilesReportTest, TheReportsHoldThePagesBytes) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "tree");
    folder.Write("tree/a.txt", "abc");
    // This file is left out by the mask "*.txt", so it becomes the empty row that both reports are
    // expected to hold.
    folder.Write("tree/b.doc", "");
    const std::string tree = (folder.Path() / "tree").string();
    const std::string csv = (folder.Path() / "out.csv").string();
    const std::string html = (folder.Path() / "out.html").string();
    // The reports are written beside the tree and not in it, so that they cannot become rows of
    // their own tables.
    std::vector<std::string> arguments{"files", "--mask", "*.txt", "--csv", csv, "--html", html};
    arguments.insert(arguments.end(), GetParam().Options.begin(), GetParam().Options.end());
    arguments.push_back(tree);
    const Result result = RunCli(arguments);
    ASSERT_EQ(result.Status, 0) << result.Err;
    const auto withFolder = [&](std::string text) {
        for (std::size_t at = text.find("FOLDER"); at != std::string::npos; at = text.find("FOLDER"))
            text.replace(at, 6, tree);
        return text;
    };
    const std::string csvBytes = FileBytes(csv);
    // The first line holds the moment the report was made. The search finds its CR LF, and the 2
    // added steps over those two characters to the header.
    EXPECT_EQ(csvBytes.substr(csvBytes.find("\r\n") + 2),
              ",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n" +
                  withFolder(GetParam().Rows));
    const std::string htmlBytes = FileBytes(html);
    // The title of the last column that the page's table shows before its rows. All that follows
    // it is compared, down to the closing tags; the page opens its table with an empty row, which
    // the CSV does not have.
    const std::string table = "<td>Size\r\n";
    EXPECT_EQ(htmlBytes.substr(htmlBytes.find(table) + table.size()),
              "<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n" +
                  withFolder(GetParam().HtmlRows) + "</table>\r\n</body>\r\n</html>\r\n");
}

// Six fields: number, name, folder, digest, size and the duplicate mark, which is empty here. A
// field is quoted when it contains a blank, as the size does. The folder stands unquoted, so the
// expected row needs a temporary path without blanks.
const std::string kAbcRow = "1,a.txt,FOLDER/,A9993E364706816ABA3E25717850C26C9CD0D89D,\"3 bytes (3 bytes)\",\r\n";
// Five commas part six empty fields, the same number of columns as in a full row.
const std::string kEmptyCsvRow = ",,,,,\r\n";
const std::string kAbcHtmlRow = "<tr>\r\n<td>1</td>\r\n<td>a.txt</td>\r\n<td>FOLDER/</td>\r\n"
                                "<td>A9993E364706816ABA3E25717850C26C9CD0D89D</td>\r\n<td>3 bytes (3 bytes)</td>\r\n"
                                "<td></td>\r\n</tr>\r\n";
const std::string kEmptyHtmlRow =
    "<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n";

// The function at the end turns each Name into part of the test's name, so these names may hold
// only letters, digits and underscores and must differ from each other. When sorted, the empty
// digest comes before any real one, which moves the empty row to the front.
INSTANTIATE_TEST_SUITE_P(
    Reports, FilesReportTest,
    testing::Values(FilesReportCase{"in_walk_order", {}, kAbcRow + kEmptyCsvRow, kAbcHtmlRow + kEmptyHtmlRow},
                    FilesReportCase{"sorted_by_digest",
                                    {"--flag-duplicates"},
                                    kEmptyCsvRow + kAbcRow,
                                    kEmptyHtmlRow + kAbcHtmlRow}),
    [](const testing::TestParamInfo<FilesReportCase>& info) { return std::string(info.param.Name); });

// Equal digests in two folders: the second in walk order names the first, whichever it is.
TEST_F(FileCommandTest, TheDuplicateMarkNamesTheFileBeforeItInTheSortedReport) {
    // Both folders hold the same name with the same contents. Which folder the walk enters first
    // is left open, so the checks below do not name one.
    for (const char* sub : {"one", "two"}) {
        std::filesystem::create_directory(folder.Path() / sub);
        folder.Write(std::string(sub) + "/same.txt", "abc");
    }
    folder.Write("other.txt", "abcd");
    const auto csv = (folder.Path() / "out.csv").string();
    const Result result = RunCli({"files", "--flag-duplicates", "--csv", csv, folder.Path().string()});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::vector<std::vector<std::string>> records = CsvRecords(FileBytes(csv));
    // The five records are the line with the moment, the header and three files, so the rows begin
    // at index 2. ASSERT is used because the lines below index into the records and would read
    // past the end of a shorter list.
    ASSERT_EQ(records.size(), 5u);
    // sha1("abcd") sorts before sha1("abc").
    EXPECT_EQ(records[2][1], "other.txt");
    EXPECT_EQ(records[2][3], "81FE8BFE87576C3ECB22426F8E57847382917ACF");
    EXPECT_EQ(records[3][3], "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(records[3][5], "");
    EXPECT_EQ(records[4][3], "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // The mark names the file without its folder, and here both duplicates have the same name. The
    // record before it has an empty mark, as nothing with that digest came earlier.
    EXPECT_EQ(records[4][5], "Yes, of file same.txt");
    // The number in the first column is the file's place in the walk and not in the sorted report.
    // Among equal digests the lower number must therefore come first.
    EXPECT_LT(std::stoi(records[3][0]), std::stoi(records[4][0]));
}

TEST_F(FileCommandTest, FilesCommandSaysZeroBytesForAnEmptyFolder) {
    const Result result = RunCli({"files", folder.Path().string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // output begins and shows that no digest line comes before the total.
    EXPECT_EQ(result.Out.rfind("0 files digested, 0 bytes, time taken ", 0), 0u) << result.Out;
}

TEST_F(FileCommandTest, FileReachedTwiceThroughALinkedFolderIsNoDuplicateOfItself) {
    std::filesystem::create_directory(folder.Path() / "sub");
    folder.Write("sub/only.txt", "x\n");
    // The target "sub" is looked up from the folder that holds the link. The one file can then be
    // reached as sub/only.txt and as linkdir/only.txt, with equal digests, yet it exists only once
    // and removing the "copy" would lose it.
    std::filesystem::create_directory_symlink("sub", folder.Path() / "linkdir");
    const auto csv = (folder.Path() / "out.csv").string();
    const Result linked = RunCli({"files", "--flag-duplicates", "--csv", csv, folder.Path().string()});
    EXPECT_EQ(linked.Status, 0) << linked.Err;
    EXPECT_NE(linked.Out.find("0 duplicate files"), std::string::npos) << linked.Out;
    EXPECT_EQ(FileBytes(csv).find("Yes, of file"), std::string::npos) << FileBytes(csv);
}

// Out may also contain SKIPPED for the number of entries skipped and OTHER for the second folder;
// Arguments may contain CSV for a report's path.
struct WalkCase {
    const char* Name;
    std::vector<std::string> Arguments; // TREE stands for the tree, OTHER for a tree of a.txt alone
    std::string Out;                    // the start of the last line
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.Name;
}

class WalkSkipTest : public testing::TestWithParam<WalkCase> {};

// A pipe without a writer, a socket, links to devices of characters, and a block device with a
// link to it beside one regular file: each is named as skipped, none is opened, and all is well.
TEST_P(WalkSkipTest, NamesWhatIsNoRegularFileAsSkippedAndExitsZero) {
    // The second folder holds the same "a.txt" and none of the special files. So compare-dirs can
    // report a match only if what it skipped in the first tree is left out of the count too.
    TempFolder tree, other;
    tree.Write("a.txt", "abc");
    other.Write("a.txt", "abc");
    MakeFifo(tree.Path() / "pipe");
    MakeSocket(tree.Path() / "socket");
    std::filesystem::create_symlink("/dev/null", tree.Path() / "null");
    std::filesystem::create_symlink("/dev/zero", tree.Path() / "zero");
    std::vector<std::string> expected;
    for (const auto& [name, kind] : std::vector<std::pair<std::string, std::string>>{
             {"pipe", "FIFO"}, {"socket", "socket"}, {"null", "character device"}, {"zero", "character device"}})
        expected.push_back("pondmark-cli: skipped, not a regular file (" + kind +
                           "): " + (tree.Path() / name).string());
    // Making a block device takes privileges that an ordinary user lacks, so the number of entries
    // expected depends on who runs the test: four without them, six with the device and the link
    // to it.
    if (MakeBlockDevice(tree.Path() / "disk")) {
        std::filesystem::create_symlink("disk", tree.Path() / "link to disk");
        for (const std::string name : {"disk", "link to disk"})
            expected.push_back("pondmark-cli: skipped, not a regular file (block device): " +
                               (tree.Path() / name).string());
    } else {
        std::cout << "Without root no block device can be made: the devices' cases are left out.\n";
    }
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().Arguments) {
        if (argument == "TREE")
            argument = tree.Path().string();
        if (argument == "OTHER")
            argument = other.Path().string();
        // The report goes into the other folder, away from the tree that is walked.
        if (argument == "CSV")
            argument = (other.Path() / "log.csv").string();
        arguments.push_back(argument);
    }
    const Result result = RunCli(arguments);
    EXPECT_EQ(result.Status, 0) << result.Err;
    std::vector<std::string> told;
    std::istringstream lines(result.Err);
    for (std::string line; std::getline(lines, line);)
        told.push_back(line);
    // The order in which the entries are reported is not what is tested, so both lists are sorted.
    // Comparing them whole still catches a missing line, a line told twice and any line that is
    // not expected.
    std::sort(told.begin(), told.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told, expected);
    std::string out = GetParam().Out;
    // The count comes from the list built above, so it is right both with and without the block
    // device.
    if (const std::size_t at = out.find("SKIPPED"); at != std::string::npos)
        out.replace(at, 7, std::to_string(expected.size()));
    if (const std::size_t at = out.find("OTHER"); at != std::string::npos)
        out.replace(at, 5, other.Path().string());
    // The line of "a.txt" and the text that follows it are searched as one piece, so nothing may
    // be printed between them.
    EXPECT_NE(result.Out.find(std::string(kAbcSha1) + "  " + (tree.Path() / "a.txt").string() + "\n" + out),
              std::string::npos)
        << result.Out;
}

INSTANTIATE_TEST_SUITE_P(Commands, WalkSkipTest,
                         testing::Values(WalkCase{"files",
                                                  {"files", "TREE"},
                                                  "1 files digested, SKIPPED not regular files skipped, 3 bytes"},
                                         // Counted first, as the page counts.
                                         WalkCase{"files with a report",
                                                  {"files", "--csv", "CSV", "TREE"},
                                                  "1 files digested, SKIPPED not regular files skipped, 3 bytes"},
                                         // The other tree lacks them all, as a copy does: they take no part.
                                         WalkCase{"compare-dirs",
                                                  {"compare-dirs", "TREE", "OTHER"},
                                                  std::string(kAbcSha1) +
                                                      "  OTHER/a.txt\nMATCH!\nFile Count Difference: 0\n"}));

// Links to ordinary folders are followed, as the test of the linked folder shows; those into /proc
// and /sys must not be. Their files are made by the kernel as they are read, and /proc/self has
// links that lead back to the whole file system. Leaving them out is no error, so the status is 0.
TEST_F(FileCommandTest, FilesCommandDoesNotEnterTheKernelsFileSystemsThroughALink) {
    std::filesystem::create_directory_symlink("/proc/self", folder.Path() / "p");
    std::filesystem::create_directory_symlink("/sys", folder.Path() / "s");
    const Result result = RunCli({"files", folder.Path().string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out.rfind("0 files digested, 0 bytes, ", 0), 0u) << result.Out;
}

TEST_F(FileCommandTest, FilesCommandListsEveryFileOfATreeDeeperThanAnyPath) {
    const std::vector<std::string> files = MakeDeepTree(folder.Path(), 30, 200);
    // Linux accepts at most 4096 bytes in one path, so the last file cannot be opened by its full
    // path in a single call. The test would prove nothing with a shorter tree, hence the ASSERT.
    ASSERT_GT(files.back().size(), 4096u);
    const Result result = RunCli({"files", "-a", "md5", folder.Path().string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    std::string expected;
    // Each level's file holds its level: MD5 of "0", "1", ... as md5sum gives them.
    const char* md5OfDigit[] = {"CFCD208495D565EF66E7DFF9F98764DA", "C4CA4238A0B923820DCC509A6F75849B",
                                "C81E728D9D4C2F636F067F89CC14862C"};
    for (int level = 0; level < 3; ++level)
        expected += std::string(md5OfDigit[level]) + "  " + files[static_cast<std::size_t>(level)] + "\n";
    EXPECT_EQ(result.Out.substr(0, expected.size()), expected);
    // The deepest file's line must stand directly before the total, so it is printed last and with
    // its full path. Thirty files digested means that no level was lost on the way.
    EXPECT_NE(result.Out.find("  " + files.back() + "\n30 files digested, "), std::string::npos);
}

struct RefusedReport {
    std::vector<std::string> Options; // FOLDER stands for the folder hashed, FILE for a file in it
    std::string Complaint;
};

class RefusedReportTest : public testing::TestWithParam<RefusedReport> {};

// Nothing is hashed, and nothing is overwritten, when a report could not be written or would be
// written over a file of the run.
TEST_P(RefusedReportTest, EndsTheRunBeforeAnythingIsHashed) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "tree");
    const auto input = folder.Write("tree/a.txt", "input");
    std::vector<std::string> arguments = {"files"};
    // The option is copied so that its marker can be replaced. "OUT/" is four characters, and what
    // follows is put in the temporary folder beside the tree: "OUT/missing/out.csv" becomes a path
    // in a folder that was never made.
    for (std::string option : GetParam().Options) {
        if (option == "FOLDER")
            option = (folder.Path() / "tree").string();
        if (option == "FILE")
            option = input.string();
        if (option.starts_with("OUT/"))
            option = (folder.Path() / option.substr(4)).string();
        arguments.push_back(option);
    }
    arguments.push_back((folder.Path() / "tree").string());
    const Result result = RunCli(arguments);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(GetParam().Complaint), std::string::npos) << result.Err;
    // In the case where --csv names this very file, opening it for writing too early would have
    // emptied it. Its contents must be intact although the run failed.
    EXPECT_EQ(FileBytes(input), "input");
}

// Each case fails for another reason: two reports with one name, a report over an input, a folder
// in place of a file, and a report in a folder that does not exist. The last two end with the
// system's own wording.
INSTANTIATE_TEST_SUITE_P(Reports, RefusedReportTest,
                         testing::Values(RefusedReport{{"--csv", "OUT/same.out", "--html", "OUT/same.out"},
                                                       "--csv and --html name the same file"},
                                         RefusedReport{{"--csv", "FILE"},
                                                       "is one of the files to digest; nothing was digested"},
                                         RefusedReport{{"--html", "FOLDER"}, "Is a directory"},
                                         RefusedReport{{"--csv", "OUT/missing/out.csv"}, "No such file or directory"}));

TEST_F(FileCommandTest, FilesCommandRefusesAFolderThatIsNotOne) {
    const Result result = RunCli({"files", (folder.Path() / "missing").string()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find("is not a folder: No such file or directory"), std::string::npos) << result.Err;
}

// Complaint is only a part of the message. It can be a string_view because it is set from
// literals, which last as long as the program.
struct WrongArguments {
    std::vector<std::string> Arguments;
    std::string_view Complaint;
};

class WrongArgumentsTest : public testing::TestWithParam<WrongArguments> {};

// The operands here, such as "a" or "d", are not files that the test makes. The arguments must be
// judged before a file is opened, or the message would be about a missing file and carry no usage
// line.
TEST_P(WrongArgumentsTest, AreRefusedWithAUsageLine) {
    const Result result = RunCli(GetParam().Arguments);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(GetParam().Complaint), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("Usage: pondmark-cli"), std::string::npos) << result.Err;
}

// Some cases fix which complaint wins. With two algorithms and "--expect x", the number of
// algorithms is reported and not the unusable "x"; with operands on both sides of --files0-from,
// the first one is named. A value is taken as it comes, so "--help" after -a is an unknown
// algorithm. A number with letters after it, such as "2x", is refused as a whole and not read as
// 2.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WrongArgumentsTest,
    testing::Values(
        WrongArguments{{}, "no command"}, WrongArguments{{"hash", "x"}, "unknown command \"hash\""},
        WrongArguments{{"text", "-a", "crc32", "x"}, "unknown algorithm \"crc32\""},
        WrongArguments{{"text", "-a"}, "-a needs a value"}, WrongArguments{{"text", "a", "b"}, "one TEXT"},
        WrongArguments{{"text", "--expect", "x", "abc"}, "unknown option"},
        WrongArguments{{"file"}, "at least one FILE"},
        WrongArguments{{"file", "--expect", "x", "a", "b"}, "exactly one FILE"},
        WrongArguments{{"file", "--verbose", "a"}, "unknown option \"--verbose\""},
        WrongArguments{{"files"}, "files takes one DIR"},
        WrongArguments{{"files", "--hidden=yes", "d"}, "--hidden takes no value"},
        WrongArguments{{"files", "--mask"}, "--mask needs a value"},
        WrongArguments{{"files", "-j", "0", "d"}, "--jobs takes a number of files from 1"},
        WrongArguments{{"files", "--jobs=many", "d"}, "not \"many\""},
        WrongArguments{{"compare-dirs", "-j", "2x", "a", "b"}, "not \"2x\""},
        WrongArguments{{"compare-files", "a"}, "compare-files takes two FILEs"},
        WrongArguments{{"compare-dirs", "a", "b", "c"}, "compare-dirs takes two"},
        WrongArguments{{"compare-dirs", "--csv-a", "x", "--html", "x", "a", "b"},
                       "--csv-a and --html name the same file"},
        // An expected value that no digest could be.
        WrongArguments{{"file", "--expect", "zz", "a"}, "is not a SHA-1 digest of 40"},
        WrongArguments{{"file", "--expect", "", "a"}, "is not a SHA-1 digest"},
        WrongArguments{{"file", "-a", "md5", "--expect", "A9993E364706816ABA3E25717850C26C9CD0D89D", "a"},
                       "is not a MD5 digest of 32"},
        // The names come from the list or from the operands, never from both.
        WrongArguments{{"file", "--files0-from", "-", "a"},
                       "extra operand \"a\"; file operands cannot be combined with --files0-from"},
        WrongArguments{{"check", "a", "--files0-from", "-", "b"}, "extra operand \"a\"; file operands"},
        WrongArguments{{"file", "--files0-from", "-", "--expect", "x"}, "--expect takes exactly one FILE"},
        WrongArguments{{"file", "--files0-from"}, "--files0-from needs a value"},
        WrongArguments{{"text", "-z", "abc"}, "unknown option \"-z\""},
        // --help does not win over an unknown option before it, nor is it one as a value.
        WrongArguments{{"text", "--bogus", "--help"}, "unknown option \"--bogus\""},
        WrongArguments{{"text", "-a", "--help"}, "unknown algorithm \"--help\""},
        WrongArguments{{"files", "--help=yes"}, "--help takes no value"},
        // A set of algorithms is for the commands that print a line for each.
        WrongArguments{{"file", "-a", "md5,", "a"}, "unknown algorithm \"\""},
        WrongArguments{{"file", "-a", "md5,crc32", "a"}, "unknown algorithm \"crc32\""},
        WrongArguments{{"file", "-a", "md5,sha1", "--expect", "x", "a"}, "--expect takes the digest of one algorithm"},
        WrongArguments{{"files", "-a", "md5,sha1", "--csv", "x", "d"},
                       "--csv takes one algorithm: the FileS grid holds one digest per file"},
        WrongArguments{{"files", "-a", "md5,sha1", "--flag-duplicates", "d"}, "--flag-duplicates takes one"},
        WrongArguments{{"check", "-a", "md5,sha1", "list"}, "this command takes one algorithm"},
        WrongArguments{{"compare-files", "-a", "md5,sha1", "a", "b"}, "this command takes one algorithm"},
        WrongArguments{{"file", "--progress", "--no-progress", "a"},
                       "--progress and --no-progress exclude each other"}));

// A and B are the contents of the two files; their names are fixed in the test.
struct CompareFilesCase {
    std::string A, B;
    int Status;
    std::string Result;
};

class CompareFilesCommandTest : public testing::TestWithParam<CompareFilesCase> {};

TEST_P(CompareFilesCommandTest, PrintsTheThreeLinesAndExitsByTheVerdict) {
    TempFolder folder;
    const auto a = folder.Write("a", GetParam().A).string();
    const auto b = folder.Write("b", GetParam().B).string();
    const Result result = RunCli({"compare-files", a, b});
    EXPECT_EQ(result.Status, GetParam().Status) << result.Err;
    // Knows the digests of the contents that the cases use: nothing, "abc", and anything else
    // taken to be "a". A case with new contents needs a branch of its own here, or it is compared
    // with the digest of "a".
    const auto digest = [](const std::string& content) {
        return content.empty()    ? std::string("NOT COMPUTED, ZERO BYTE FILE")
               : content == "abc" ? std::string(kAbcSha1)
                                  : std::string("86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8"); // "a"
    };
    EXPECT_EQ(result.Out, "File A: " + a + ", Hash: " + digest(GetParam().A) + "\nFile B: " + b +
                              ", Hash: " + digest(GetParam().B) + "\nResult: " + GetParam().Result + "\n");
}

// Two empty files match although neither has a digest to show, while an empty file and one with
// contents do not.
INSTANTIATE_TEST_SUITE_P(Files, CompareFilesCommandTest,
                         testing::Values(CompareFilesCase{"abc", "abc", 0, "MATCH!"},
                                         CompareFilesCase{"abc", "a", 1, "MIS-MATCH!"},
                                         CompareFilesCase{"", "", 0, "MATCH!"},
                                         CompareFilesCase{"", "abc", 1, "MIS-MATCH!"}));

// Here A and B are the names of the files, not their contents as in the struct above; both files
// hold "abc", so the result is a match in every case.
struct EscapedNamesCase {
    std::string A, B;
    std::string Out; // DIR stands for the folder holding A and B
};

class CompareFilesEscapedNamesTest : public testing::TestWithParam<EscapedNamesCase> {};

TEST_P(CompareFilesEscapedNamesTest, BeginOnlyTheLinesOfEscapedNamesWithABackslash) {
    TempFolder folder;
    const auto a = folder.Write(GetParam().A, "abc").string();
    const auto b = folder.Write(GetParam().B, "abc").string();
    const Result result = RunCli({"compare-files", a, b});
    EXPECT_EQ(result.Status, 0) << result.Err;
    std::string out = GetParam().Out;
    // Each pass looks for the next marker in the assignment inside the condition and ends when
    // none is left.
    for (std::size_t at; (at = out.find("DIR")) != std::string::npos;)
        out.replace(at, 3, folder.Path().string());
    EXPECT_EQ(result.Out, out);
}

// A line break, a carriage return and a backslash in a name are printed as a backslash with n, r
// or another backslash. A line whose name was changed this way starts with an extra backslash,
// which tells a reader to undo it. The mark belongs to one line: with "n\nl" and "plain" only the
// line of file A has it, and the result line stays unmarked.
INSTANTIATE_TEST_SUITE_P(
    Names, CompareFilesEscapedNamesTest,
    testing::Values(EscapedNamesCase{"n\nl", "plain",
                                     "\\File A: DIR/n\\nl, Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\n"
                                     "File B: DIR/plain, Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\n"
                                     "Result: MATCH!\n"},
                    EscapedNamesCase{"plain", "back\\slash",
                                     "File A: DIR/plain, Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\n"
                                     "\\File B: DIR/back\\\\slash, Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\n"
                                     "Result: MATCH!\n"},
                    EscapedNamesCase{"c\rr", "n\nl",
                                     "\\File A: DIR/c\\rr, Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\n"
                                     "\\File B: DIR/n\\nl, Hash: A9993E364706816ABA3E25717850C26C9CD0D89D\n"
                                     "Result: MATCH!\n"}));

// The first file can be read, yet its line is not printed either: without both digests there is
// nothing to compare, and half a report could be mistaken for a result.
TEST_F(FileCommandTest, CompareFilesFailsOnAFileItCannotRead) {
    const auto a = folder.Write("a", "abc").string();
    const Result result = RunCli({"compare-files", a, (folder.Path() / "missing").string()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("missing"), std::string::npos) << result.Err;
}

class CompareDirsCommandTest : public testing::Test {
protected:
    // The two trees hold equal contents under different names and at different depths, so they
    // match only when files are paired by digest. The members are declared further down but are
    // already constructed when this body runs.
    CompareDirsCommandTest() {
        std::filesystem::create_directories(a.Path() / "sub");
        a.Write("sub/x", "abc");
        b.Write("renamed", "abc");
    }
    TempFolder a, b;
};

// All lines of the first folder come before those of the second, and the verdict follows them. The
// difference in the number of files is printed even when it is 0.
TEST_F(CompareDirsCommandTest, PrintsEveryFileThenTheVerdict) {
    const Result result = RunCli({"compare-dirs", a.Path().string(), b.Path().string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, std::string(kAbcSha1) + "  " + (a.Path() / "sub" / "x").string() + "\n" +
                              std::string(kAbcSha1) + "  " + (b.Path() / "renamed").string() +
                              "\nMATCH!\nFile Count Difference: 0\n");
}

// The logs are written as the rows come, A's and then B's, with the page's bytes.
TEST_F(CompareDirsCommandTest, TheLogsHoldThePagesBytes) {
    // The logs need a folder of their own, as a report that would overwrite a file in one of the
    // compared trees is refused.
    TempFolder logs;
    const auto csvA = logs.Path() / "a.csv", csvB = logs.Path() / "b.csv", html = logs.Path() / "c.html";
    const Result result = RunCli({"compare-dirs", "--csv-a", csvA.string(), "--csv-b", csvB.string(), "--html",
                                  html.string(), a.Path().string(), b.Path().string()});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string x = (a.Path() / "sub" / "x").string(), renamed = (b.Path() / "renamed").string();
    const std::string abc = "A9993E364706816ABA3E25717850C26C9CD0D89D";
    const auto afterFirstLine = [](const std::string& text) { return text.substr(text.find("\r\n") + 2); };
    EXPECT_EQ(afterFirstLine(FileBytes(csvA)),
              ",\"File Path and Name (Dir A)\",\"Hash Value\"\r\n1," + x + "," + abc + "\r\n");
    EXPECT_EQ(afterFirstLine(FileBytes(csvB)),
              ",\"File Path and Name (Dir B)\",\"Hash Value\"\r\n1," + renamed + "," + abc + "\r\n");
    // Both tables of the page begin with an empty row of three cells before the first file, as the
    // page of the files command does with six.
    const std::string empty = "<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n";
    const auto row = [&](const std::string& name) {
        return "<tr>\r\n<td>1</td>\r\n<td>" + name + "</td>\r\n<td>" + abc + "</td>\r\n</tr>\r\n";
    };
    const std::string page = FileBytes(html);
    const std::string folders = "<p><strong>File and Hash Comparisons of ";
    ASSERT_NE(page.find(folders), std::string::npos) << page;
    // The comparison starts at the heading with the two folders and runs to the end of the page;
    // what comes before is not checked here. The markup has to be kept byte for byte: the header
    // row of Table B is closed with a tag of its own, while that of Table A is not.
    EXPECT_EQ(page.substr(page.find(folders)),
              folders + a.Path().string() + " and " + b.Path().string() +
                  "</strong></p>\r\n<p>Table A</p>\r\n<table border=1>\r\n<tr>\r\n<td>ID\r\n<td>File Path & Name\r\n"
                  "<td>Hash\r\n" +
                  empty + row(x) +
                  "</table>\r\n<p>Total Files : 1</p>\r\n<p>Table B</p>\r\n<table border=1>\r\n<tr>\r\n<td>ID\r\n"
                  "<td>File Path & Name\r\n<td>Hash\r\n</tr>\r\n" +
                  empty + row(renamed) +
                  "</table>\r\n<p>Total Files : 1</p>\r\n<p>Result? : MATCH!</p>\r\n</body>\r\n</html>\r\n");
}

TEST_F(CompareDirsCommandTest, MismatchPrintsTheReportAndExitsOne) {
    // A second file in B that A has no match for makes the counts 1 and 2, hence the difference of
    // 1 in the report.
    b.Write("extra", "a");
    const Result result = RunCli({"compare-dirs", a.Path().string(), b.Path().string()});
    EXPECT_EQ(result.Status, 1) << result.Err;
    // The report writes the digest in lower case after the name, unlike the file lines above it,
    // which have it in upper case and first.
    EXPECT_NE(result.Out.find("MIS-MATCH! File counts are different.\nFile Count Difference: 1\n" +
                              (b.Path() / "extra").string() +
                              " 86f7e437faa5a7fce15d1ddcb9eaeaea377667b8 is NOT in both directories\n"),
              std::string::npos)
        << result.Out;
}

// Out is compared to the end of the output, so a case has to list every surplus file, in the order
// in which they are reported.
struct CountsCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> A; // file to content
    std::vector<std::pair<std::string, std::string>> B;
    std::string Out; // after the lines of the files; FOLDER_A and FOLDER_B stand for the folders
};

void PrintTo(const CountsCase& c, std::ostream* out) {
    *out << c.Name;
}

class CompareDirsCountsTest : public testing::TestWithParam<CountsCase> {};

// Files of a digest beyond the other side's number of them are named, each on its line.
TEST_P(CompareDirsCountsTest, SameDigestsInOtherNumbersAreAMismatchThatNamesTheSurplusFiles) {
    TempFolder a, b;
    for (const auto& [name, content] : GetParam().A)
        a.Write(name, content);
    for (const auto& [name, content] : GetParam().B)
        b.Write(name, content);
    const Result result = RunCli({"compare-dirs", a.Path().string(), b.Path().string()});
    EXPECT_EQ(result.Status, 1) << result.Err;
    std::string out = GetParam().Out;
    // After each replacement the search goes on behind the path just put in, so a folder whose own
    // name contained the marker would not be replaced again.
    for (const auto& [marker, folder] :
         {std::pair<std::string, std::string>{"FOLDER_A", a.Path().string()}, {"FOLDER_B", b.Path().string()}})
        for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + folder.size()))
            out.replace(at, marker.size(), folder);
    // The lines of the files come first and are not checked here. The ASSERT guards the cut below,
    // since substr throws when it is given npos.
    const std::size_t verdict = result.Out.find("MIS-MATCH!");
    ASSERT_NE(verdict, std::string::npos) << result.Out;
    // In the second case both sides have three files, so the count alone shows nothing. A holds
    // "one" twice and "two" once, B the reverse. B's second "two" is c and A's second "one" is b,
    // and these are named: what goes beyond the other side's number, B's files before A's.
    EXPECT_EQ(result.Out.substr(verdict), out);
}

// sha1sum's digests of "one\n" and "two\n".
INSTANTIATE_TEST_SUITE_P(
    Trees, CompareDirsCountsTest,
    testing::Values(
        CountsCase{"X Y against X Y Y",
                   {{"a", "one\n"}, {"b", "two\n"}},
                   {{"a", "one\n"}, {"b", "two\n"}, {"c", "two\n"}},
                   "MIS-MATCH! File counts are different.\nFile Count Difference: 1\n"
                   "FOLDER_B/c 7bbef45b3bc70855010e02460717643125c3beca is a surplus copy: the other directory holds "
                   "fewer files with this hash\n"},
        // B's b has become a copy of its c.
        CountsCase{"X X Y against X Y Y",
                   {{"a", "one\n"}, {"b", "one\n"}, {"c", "two\n"}},
                   {{"a", "one\n"}, {"b", "two\n"}, {"c", "two\n"}},
                   "MIS-MATCH! File count is the same, but hashes differ.\nFile Count Difference: 0\n"
                   "FOLDER_B/c 7bbef45b3bc70855010e02460717643125c3beca is a surplus copy: the other directory holds "
                   "fewer files with this hash\n"
                   "FOLDER_A/b c7059bb19433cc3cabaa6236c83d56668a843dd2 is a surplus copy: the other directory holds "
                   "fewer files with this hash\n"}));

// The first folder is fine, but none of its files may be listed: both operands are examined before
// any digest is printed.
TEST_F(CompareDirsCommandTest, FolderThatIsNotOneGivesNoVerdict) {
    const Result result = RunCli({"compare-dirs", a.Path().string(), (b.Path() / "missing").string()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "pondmark-cli: Directory B \"" + (b.Path() / "missing").string() +
                              "\" cannot be compared: No such file or directory\n");
}

// Both operands exist but are regular files, so the reason differs from that of a missing folder.
// The second is still examined after the first has failed, and the user learns of both in one run.
TEST_F(CompareDirsCommandTest, EachOperandThatIsNotAFolderIsReportedOnALineOfItsOwn) {
    const auto x = (a.Path() / "sub" / "x").string(), renamed = (b.Path() / "renamed").string();
    const Result result = RunCli({"compare-dirs", x, renamed});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    const auto notAFolder = [](const std::string& side, const std::string& name) {
        return "pondmark-cli: Directory " + side + " \"" + name + "\" cannot be compared: Not a directory\n";
    };
    EXPECT_EQ(result.Err, notAFolder("A", x) + notAFolder("B", renamed));
}

TEST_F(CompareDirsCommandTest, SavesTheGridsAndThePageAndRefusesAReportInTheTrees) {
    TempFolder out;
    const auto csvA = (out.Path() / "a.csv").string(), html = (out.Path() / "both.html").string();
    const Result saved =
        RunCli({"compare-dirs", "--csv-a", csvA, "--html", html, a.Path().string(), b.Path().string()});
    EXPECT_EQ(saved.Status, 0) << saved.Err;
    EXPECT_NE(FileBytes(csvA).find(",\"File Path and Name (Dir A)\",\"Hash Value\"\r\n1,"), std::string::npos);
    EXPECT_NE(FileBytes(html).find("<p>Result? : MATCH!</p>"), std::string::npos);
    // The report is aimed at a file that is itself to be compared. The run must end before the
    // file is opened for writing, which the unchanged "abc" below confirms.
    const Result refused =
        RunCli({"compare-dirs", "--csv-b", (b.Path() / "renamed").string(), a.Path().string(), b.Path().string()});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(FileBytes(b.Path() / "renamed"), "abc");
}

class CheckCommandTest : public testing::Test {
protected:
    // The list is kept one folder below the files it names, so a name such as "../abc.txt" is
    // found only when it is taken from the list's folder and not from the folder the program runs
    // in.
    CheckCommandTest() {
        std::filesystem::create_directory(folder.Path() / "lists");
        folder.Write("abc.txt", "abc");
        folder.Write("empty", "");
    }
    // A list in the folder "lists", whose names are taken from the folder above it.
    std::string List(const std::string& text) const { return folder.Write("lists/list", text).string(); }
    TempFolder folder;
};

// In Err, LIST stands for the path of the list and HERE for the folder that holds it. Options are
// placed before the list, which is the last argument.
struct CheckCase {
    const char* Name;
    std::vector<std::string> Options;
    std::string List; // ABC stands for the SHA-1 of "abc"
    int Status;
    std::string Out;
    std::string Err;
};

// These names contain blanks and commas, which a test's own name may not, so they are shown only
// as the description of a failed case.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.Name;
}

class CheckOutcomeTest : public testing::TestWithParam<CheckCase> {};

// Said once per list when a file failed whose algorithm no tag or -a named.
const std::string kGuessedSha1 = "pondmark-cli: the algorithm was taken from the digest's length (SHA-1); use -a to "
                                 "choose\n";

TEST_P(CheckOutcomeTest, TellsEachFileAndWarnsAtTheEnd) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "lists");
    folder.Write("abc.txt", "abc");
    // One letter away from "abc", so a line giving the digest of "abc" for this file has to fail.
    folder.Write("changed.txt", "abd");
    folder.Write("empty", "");
    MakeFifo(folder.Path() / "pipe"); // no writer: a read would wait for good
    std::string text = GetParam().List;
    // The search heeds case, so "../abc.txt" is left alone. It also ends: the digest put in
    // contains "ABA" but no "ABC".
    for (std::size_t at; (at = text.find("ABC")) != std::string::npos;)
        text.replace(at, 3, kAbcSha1);
    const std::string list = folder.Write("lists/list", text).string();
    // Made long before the files were written: none changed before it (which check calls damage).
    std::filesystem::last_write_time(list,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
    std::vector<std::string> arguments = {"check"};
    arguments.insert(arguments.end(), GetParam().Options.begin(), GetParam().Options.end());
    arguments.push_back(list);
    const Result result = RunCli(arguments);
    EXPECT_EQ(result.Status, GetParam().Status);
    // The verdicts use the names as the list writes them, while messages about a file that could
    // not be opened use the path that was tried, which starts with the list's folder.
    EXPECT_EQ(result.Out, GetParam().Out);
    std::string err = GetParam().Err;
    for (std::size_t at; (at = err.find("LIST")) != std::string::npos;)
        err.replace(at, 4, list);
    for (std::size_t at; (at = err.find("HERE")) != std::string::npos;)
        err.replace(at, 4, (folder.Path() / "lists").string());
    // The whole of standard error is compared, so a case without the note about the guessed
    // algorithm proves that the note is absent: it must not appear when a tag, -a or the header of
    // a hashdeep list named the algorithm, nor when every file passed.
    EXPECT_EQ(result.Err, err);
}

// The cases differ mainly in what decides the status. A line that cannot be read as a checksum is
// only warned about (0), but gives 2 with --strict; a file that changed or could not be read gives
// 1. A list that verifies nothing gives 1 as well, even when --ignore-missing excuses each missing
// file. With --status nothing is printed and the status alone tells the result.
INSTANTIATE_TEST_SUITE_P(
    Lists, CheckOutcomeTest,
    testing::Values(
        // Names are found from the list's own folder.
        CheckCase{"all well",
                  {},
                  "ABC  ../abc.txt\nNOT COMPUTED, ZERO BYTE FILE  ../empty\n",
                  0,
                  "../abc.txt: OK\n../empty: OK\n",
                  ""},
        CheckCase{"the digest of empty input for an empty file",
                  {},
                  "da39a3ee5e6b4b0d3255bfef95601890afd80709  ../empty\n",
                  0,
                  "../empty: OK\n",
                  ""},
        CheckCase{"one changed",
                  {},
                  "ABC  ../abc.txt\nABC  ../changed.txt\n",
                  1,
                  "../abc.txt: OK\n../changed.txt: FAILED\n",
                  "pondmark-cli: WARNING: 1 computed checksum did NOT match\n" + kGuessedSha1},
        CheckCase{"one changed, the algorithm named by a tag",
                  {},
                  "SHA1 (../changed.txt) = ABC\n",
                  1,
                  "../changed.txt: FAILED\n",
                  "pondmark-cli: WARNING: 1 computed checksum did NOT match\n"},
        CheckCase{"one changed, the algorithm named by -a",
                  {"-a", "sha1"},
                  "ABC  ../changed.txt\n",
                  1,
                  "../changed.txt: FAILED\n",
                  "pondmark-cli: WARNING: 1 computed checksum did NOT match\n"},
        // Every row but the first is wrong in its size or in one digest of two.
        CheckCase{"hashdeep rows",
                  {},
                  "%%%% HASHDEEP-1.0\n%%%% size,md5,sha1,filename\n"
                  "3,900150983cd24fb0d6963f7d28e17f72,ABC,../abc.txt\n"
                  "4,900150983cd24fb0d6963f7d28e17f72,ABC,../abc.txt\n"
                  "3,900150983cd24fb0d6963f7d28e17f72,da39a3ee5e6b4b0d3255bfef95601890afd80709,../abc.txt\n"
                  "3,d41d8cd98f00b204e9800998ecf8427e,ABC,../abc.txt\n",
                  1,
                  "../abc.txt: OK\n../abc.txt: FAILED\n../abc.txt: FAILED\n../abc.txt: FAILED\n",
                  "pondmark-cli: WARNING: 3 computed checksums did NOT match\n"},
        CheckCase{"an empty file that is not",
                  {},
                  "NOT COMPUTED, ZERO BYTE FILE  ../abc.txt\n",
                  1,
                  "../abc.txt: FAILED\n",
                  "pondmark-cli: WARNING: 1 computed checksum did NOT match\n"},
        CheckCase{"quiet",
                  {"--quiet"},
                  "ABC  ../abc.txt\nABC  ../changed.txt\n",
                  1,
                  "../changed.txt: FAILED\n",
                  "pondmark-cli: WARNING: 1 computed checksum did NOT match\n" + kGuessedSha1},
        CheckCase{"status", {"--status"}, "ABC  ../abc.txt\nABC  ../changed.txt\nnonsense\n", 1, "", ""},
        CheckCase{"improperly formatted",
                  {},
                  "ABC  ../abc.txt\nnonsense\nmore\n",
                  0,
                  "../abc.txt: OK\n",
                  "pondmark-cli: WARNING: 2 lines are improperly formatted\n"},
        CheckCase{"strict",
                  {"--strict"},
                  "ABC  ../abc.txt\nnonsense\n",
                  2,
                  "../abc.txt: OK\n",
                  "pondmark-cli: WARNING: 1 line is improperly formatted\n"},
        // Checked, the line would check ../abc.txt, the name cut at the NUL, and print the NUL.
        CheckCase{"a NUL in a name",
                  {"--strict"},
                  "ABC  ../abc.txt\nABC  ../abc.txt" + std::string(1, '\0') + "junk\n",
                  2,
                  "../abc.txt: OK\n",
                  "pondmark-cli: WARNING: 1 line is improperly formatted\n"},
        CheckCase{"nothing to check",
                  {},
                  "nonsense\n",
                  1,
                  "",
                  "pondmark-cli: LIST: no properly formatted checksum lines found\n"},
        CheckCase{
            "ignore missing", {"--ignore-missing"}, "ABC  ../abc.txt\nABC  ../gone.txt\n", 0, "../abc.txt: OK\n", ""},
        CheckCase{"ignore missing, all missing",
                  {"--ignore-missing"},
                  "ABC  ../gone.txt\n",
                  1,
                  "",
                  "pondmark-cli: LIST: no file was verified\n"},
        // Refused as file refuses it, whatever the list says of it.
        CheckCase{"a device of characters",
                  {},
                  "ABC  /dev/null\nNOT COMPUTED, ZERO BYTE FILE  /dev/null\n",
                  1,
                  "/dev/null: FAILED open or read\n/dev/null: FAILED open or read\n",
                  "pondmark-cli: Unable to digest \"/dev/null\": not a regular file (character device)\n"
                  "pondmark-cli: Unable to digest \"/dev/null\": not a regular file (character device)\n"
                  "pondmark-cli: WARNING: 2 listed files could not be read\n"},
        // A list is no choice of the user's: a pipe it names is never waited on.
        CheckCase{"a pipe",
                  {},
                  "ABC  ../pipe\nNOT COMPUTED, ZERO BYTE FILE  ../pipe\n",
                  1,
                  "../pipe: FAILED open or read\n../pipe: FAILED open or read\n",
                  "pondmark-cli: Unable to digest \"HERE/../pipe\": not a regular file (FIFO)\n"
                  "pondmark-cli: Unable to digest \"HERE/../pipe\": not a regular file (FIFO)\n"
                  "pondmark-cli: WARNING: 2 listed files could not be read\n"}));

// A listed file that is missing counts as a failed check, status 1, whereas the file command ends
// with 2 when a file that the user named is missing.
TEST_F(CheckCommandTest, MissingFileCannotBeReadAndIsCounted) {
    const Result result = RunCli({"check", List(std::string(kAbcSha1) + "  ../gone\n")});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "../gone: FAILED open or read\n");
    EXPECT_NE(result.Err.find("No such file or directory"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("pondmark-cli: WARNING: 1 listed file could not be read\n"), std::string::npos)
        << result.Err;
}

TEST_F(CheckCommandTest, ListOnStandardInputAndAListThatCannotBeRead) {
    // A list from standard input has no folder of its own from which names could be taken, so the
    // test gives the file's full path.
    const Result piped =
        RunCli({"check", "-"}, std::string(kAbcSha1) + "  " + (folder.Path() / "abc.txt").string() + "\n");
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_EQ(piped.Out, (folder.Path() / "abc.txt").string() + ": OK\n");
    const Result missing = RunCli({"check", (folder.Path() / "no list").string()});
    // It is the list itself that cannot be read here, not a file in it, so nothing could be
    // checked and the status is 2.
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("no list"), std::string::npos) << missing.Err;
}

TEST_F(CheckCommandTest, NameWithALineBreakIsEscapedInTheVerdict) {
    folder.Write("n\nl", "abc");
    const Result result = RunCli({"check", List(std::string("\\").append(kAbcSha1).append("  ../n\\nl\n"))});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "\\../n\\nl: OK\n");
}

// Both are answers that the user asked for, so they go to standard output with status 0, while the
// usage line after a wrong argument goes to standard error with status 2. The version text is
// checked only for its start and for an entry on SHA-1, so a new version number does not break the
// test.
TEST(InfoTest, HelpAndVersionGoToStandardOutput) {
    const Result help = RunCli({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Usage: pondmark-cli", 0), 0u);
    const Result version = RunCli({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.rfind("pondmark-cli ", 0), 0u);
    EXPECT_NE(version.Out.find("SHA-1: "), std::string::npos);
}

} // namespace
} // namespace pondmark::test
