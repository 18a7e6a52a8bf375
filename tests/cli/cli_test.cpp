#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "cli/cli.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";

struct Result {
    int Status;
    std::string Out;
    std::string Err;
};

Result RunCli(std::vector<std::string> arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = cli::Run(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

struct TextCase {
    std::vector<std::string> Arguments;
    std::string Input;
    std::string Out;
};

class TextCommandTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextCommandTest, PrintsTheUpperCaseDigestOnOneLine) {
    const Result result = RunCli(GetParam().Arguments, GetParam().Input);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, GetParam().Out);
    EXPECT_EQ(result.Err, "");
}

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
                    TextCase{{"text", "-a", "md5"}, "a\r\nb", "65D5F03C46E62E3F2BABBE712D2CE464\n"}));

class FileCommandTest : public testing::Test {
protected:
    TempFolder folder;
};

TEST_F(FileCommandTest, PrintsOneLinePerFileAsTheFilePageShowsIt) {
    const auto abc = folder.Write("abc.txt", "abc").string();
    const auto empty = folder.Write("empty", "").string();
    const Result result = RunCli({"file", abc, empty});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, std::string(kAbcSha1) + "  " + abc + "\nNOT COMPUTED, ZERO BYTE FILE  " + empty + "\n");
}

TEST_F(FileCommandTest, FileThatCannotBeReadIsReportedAndTheOthersAreStillDone) {
    const auto abc = folder.Write("abc.txt", "abc").string();
    const auto missing = (folder.Path() / "missing.txt").string();
    const Result result = RunCli({"file", "-a", "sha256", missing, abc});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD  " + abc + "\n");
    EXPECT_EQ(result.Err, "pondmark-cli: Unable to open file \"" + missing + "\"\n");
}

struct ExpectCase {
    std::string Expected;
    int Status;
    std::string Verdict;
};

class ExpectTest : public testing::TestWithParam<ExpectCase> {};

TEST_P(ExpectTest, ComparesAsTheFilePageDoes) {
    TempFolder folder;
    const auto abc = folder.Write("abc.txt", "abc").string();
    const Result result = RunCli({"file", "--expect", GetParam().Expected, abc});
    EXPECT_EQ(result.Status, GetParam().Status) << result.Err;
    EXPECT_EQ(result.Out, std::string(kAbcSha1) + "  " + abc + "\n" + GetParam().Verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExpectTest,
    testing::Values(ExpectCase{" a9993e364706816aba3e25717850c26c9cd0d89d\n", 0,
                               "Expected hash matches the computed file hash, OK\n"},
                    ExpectCase{"A9993E364706816ABA3E25717850C26C9CD0D89E", 1,
                               "Expected hash DOES NOT match the computed file hash!\n"},
                    ExpectCase{"...", 0, ""}));

TEST_F(FileCommandTest, ZeroByteFileDoesNotMatchAnExpectedValue) {
    const auto empty = folder.Write("empty", "").string();
    const Result result = RunCli({"file", "--expect=da39a3ee5e6b4b0d3255bfef95601890afd80709", empty});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Out.find("DOES NOT match"), std::string::npos);
}

TEST_F(FileCommandTest, NameThatIsNotUtf8OrLooksLikeAnOptionIsAFileLikeAnyOther) {
    const auto latin1 = folder.Write("caf\xe9.txt", "abc").string();
    const auto dashed = folder.Write("-a", "abc");
    const Result result = RunCli({"file", latin1, "--", dashed.string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, std::string(kAbcSha1) + "  " + latin1 + "\n" + std::string(kAbcSha1) + "  " +
                              dashed.string() + "\n");
}

TEST_F(FileCommandTest, FilesCommandPrintsEveryFileThenTheTotals) {
    std::filesystem::create_directory(folder.Path() / "sub");
    const auto top = folder.Write("top.txt", "abc").string();
    const auto deeper = folder.Write("sub/deeper.txt", "abc").string();
    const auto csv = (folder.Path() / "out.csv").string();
    const Result result = RunCli({"files", "--flag-duplicates", "--csv", csv, folder.Path().string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::string expected = std::string(kAbcSha1) + "  " + top + "\n" + std::string(kAbcSha1) + "  " + deeper +
                                 "\n1 duplicate file (all but one of each group)\n2 files digested, 6 bytes, time taken ";
    EXPECT_EQ(result.Out.substr(0, expected.size()), expected);
    EXPECT_NE(FileBytes(csv).find("\"Yes, of file "), std::string::npos) << FileBytes(csv);
}

TEST_F(FileCommandTest, FilesCommandTakesTheOptionsOfTheFileSPage) {
    std::filesystem::create_directories(folder.Path() / ".hidden");
    folder.Write("a.doc", "abc");
    folder.Write("b.txt", "abc");
    folder.Write(".hidden/c.doc", "abc");
    const Result masked = RunCli({"files", "--mask", "*.DOC", "--hidden", "-a", "md5", folder.Path().string()});
    EXPECT_EQ(masked.Status, 0) << masked.Err;
    EXPECT_NE(masked.Out.find("a.doc"), std::string::npos);
    EXPECT_NE(masked.Out.find("c.doc"), std::string::npos);
    EXPECT_EQ(masked.Out.find("b.txt"), std::string::npos);
    EXPECT_NE(masked.Out.find("900150983CD24FB0D6963F7D28E17F72"), std::string::npos);
    const Result flat = RunCli({"files", "--no-recurse", folder.Path().string()});
    EXPECT_EQ(flat.Out.find("c.doc"), std::string::npos);
}

TEST_F(FileCommandTest, FilesCommandReportsAFileItCannotReadAndFails) {
    folder.Write("good.txt", "abc");
    std::filesystem::create_symlink(folder.Path() / "nowhere", folder.Path() / "broken");
    const Result result = RunCli({"files", folder.Path().string()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Out.find("good.txt"), std::string::npos);
    EXPECT_NE(result.Out.find(", 1 could not be, "), std::string::npos) << result.Out;
    EXPECT_NE(result.Err.find("broken"), std::string::npos) << result.Err;
}

TEST_F(FileCommandTest, FilesCommandRefusesAFolderThatIsNotOne) {
    const Result result = RunCli({"files", (folder.Path() / "missing").string()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find("is not a folder: No such file or directory"), std::string::npos) << result.Err;
}

struct WrongArguments {
    std::vector<std::string> Arguments;
    std::string_view Complaint;
};

class WrongArgumentsTest : public testing::TestWithParam<WrongArguments> {};

TEST_P(WrongArgumentsTest, AreRefusedWithAUsageLine) {
    const Result result = RunCli(GetParam().Arguments);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(GetParam().Complaint), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("Usage: pondmark-cli"), std::string::npos) << result.Err;
}

INSTANTIATE_TEST_SUITE_P(Arguments, WrongArgumentsTest,
                         testing::Values(WrongArguments{{}, "no command"},
                                         WrongArguments{{"hash", "x"}, "unknown command \"hash\""},
                                         WrongArguments{{"text", "-a", "crc32", "x"}, "unknown algorithm \"crc32\""},
                                         WrongArguments{{"text", "-a"}, "-a needs a value"},
                                         WrongArguments{{"text", "a", "b"}, "one TEXT"},
                                         WrongArguments{{"text", "--expect", "x", "abc"}, "unknown option"},
                                         WrongArguments{{"file"}, "at least one FILE"},
                                         WrongArguments{{"file", "--expect", "x", "a", "b"}, "exactly one FILE"},
                                         WrongArguments{{"file", "--verbose", "a"}, "unknown option \"--verbose\""},
                                         WrongArguments{{"files"}, "files takes one DIR"},
                                         WrongArguments{{"files", "--hidden=yes", "d"}, "--hidden takes no value"},
                                         WrongArguments{{"files", "--mask"}, "--mask needs a value"}));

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
