// Several digests from one read of each file: the tagged lines of file and files, read back by
// check; one algorithm keeps the lines it always had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// By coreutils' md5sum, sha1sum, sha256sum and sha512sum.
const std::string kAbcMd5 = "900150983CD24FB0D6963F7D28E17F72";
const std::string kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::string kAbcSha256 = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
const std::string kAbcSha512 = "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
                               "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F";
const std::string kEmptyMd5 = "D41D8CD98F00B204E9800998ECF8427E";
const std::string kEmptySha256 = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";
const std::string kHelloMd5 = "5D41402ABC4B2A76B9719D911017C592";
const std::string kHelloSha256 = "2CF24DBA5FB0A30E26E83B2AC5B9E29E1B161E5C1FA7425E73043362938B9824";
// The count-and-character constructor is needed here: a string built from the literal "\0" would
// stop at the zero and be empty, and the NulEnded case would then expect no terminators.
const std::string kNul(1, '\0');

// Puts the folder's path in for every DIR in the text. The search goes on behind the text just put
// in, so a folder whose own path holds DIR is not expanded again. With dir "/tmp/x", "MD5
// (DIR/empty)" has its match at 5, becomes "MD5 (/tmp/x/empty)", and the next search starts at 11.
std::string Placed(std::string text, const std::string& dir) {
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at + dir.size()))
        text.replace(at, 3, dir);
    return text;
}

// One command line and what it must write. The cases are built without a fixture at hand, so the
// folder's path is not known yet; DIR holds its place until the test runs.
struct TaggedCase {
    const char* Name;
    std::vector<std::string> Arguments; // DIR stands for the folder of the files
    // Handed to the command as its standard input; empty except where the file argument is "-".
    std::string Input;
    std::string Out; // all of it, or for files all but the end of its last line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TaggedCase. Without it a failure would show the case as raw bytes.
void PrintTo(const TaggedCase& c, std::ostream* out) {
    *out << c.Name;
}

// GoogleTest builds a new fixture for each case, so every command gets a folder of its own with
// the same files in it.
class TaggedLinesTest : public testing::TestWithParam<TaggedCase> {
protected:
    TaggedLinesTest() {
        folder.Write("abc.txt", "abc");
        folder.Write("empty", "");
        // A line break in the name makes the difference between the escaped lines and those of -z
        // visible.
        folder.Write("n\nl", "abc");
        // The cases for files name only this subfolder. It holds one file of five bytes, which
        // fixes the counts in their last line and leaves no order between files to depend on.
        std::filesystem::create_directory(folder.Path() / "sub");
        folder.Write("sub/hello", "hello");
    }
    // Arguments start with the subcommand, not with a program name. Those without DIR pass through
    // unchanged.
    Result Run(const TaggedCase& c) const {
        std::vector<std::string> arguments;
        for (const std::string& argument : c.Arguments)
            arguments.push_back(Placed(argument, folder.Path().string()));
        return RunCli(arguments, c.Input);
    }

    TempFolder folder;
};

TEST_P(TaggedLinesTest, GiveOneLinePerAlgorithmAsCksumWritesThem) {
    const Result result = Run(GetParam());
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    // The path goes in before the length is taken below; the length of the text with DIR still in
    // it would cut the output at the wrong place.
    const std::string out = Placed(GetParam().Out, folder.Path().string());
    // The last line of files ends with the time taken, which differs from run to run, so only the
    // part before it is compared. Output shorter than expected still fails: substr then gives all
    // there is, which is not equal. A case needs at least one argument for front().
    if (GetParam().Arguments.front() == "files")
        EXPECT_EQ(result.Out.substr(0, out.size()), out) << result.Out;
    else
        EXPECT_EQ(result.Out, out);
}

// No name generator is given, so GoogleTest numbers the cases by position, and one put in the
// middle renumbers those after it. In the escaped case each line starts with a backslash and the
// line break becomes a backslash and an n; with -z the name stays raw and a zero byte ends each
// record.
INSTANTIATE_TEST_SUITE_P(
    Commands, TaggedLinesTest,
    testing::Values(
        TaggedCase{"FourAlgorithms",
                   {"file", "-a", "md5,sha1,sha256,sha512", "DIR/abc.txt"},
                   "",
                   "MD5 (DIR/abc.txt) = " + kAbcMd5 + "\nSHA1 (DIR/abc.txt) = " + kAbcSha1 +
                       "\nSHA256 (DIR/abc.txt) = " + kAbcSha256 + "\nSHA512 (DIR/abc.txt) = " + kAbcSha512 + "\n"},
        // Named in any order and by the captions, they come in the order of the choices.
        TaggedCase{"AnyOrderAndCaptions",
                   {"file", "--algorithm=SHA256,MD5", "DIR/abc.txt", "DIR/sub/hello"},
                   "",
                   "MD5 (DIR/abc.txt) = " + kAbcMd5 + "\nSHA256 (DIR/abc.txt) = " + kAbcSha256 +
                       "\nMD5 (DIR/sub/hello) = " + kHelloMd5 + "\nSHA256 (DIR/sub/hello) = " + kHelloSha256 + "\n"},
        // No zero-byte text in a tagged line: cksum -c would not read it.
        TaggedCase{"AnEmptyFileHasTheDigestOfEmptyInput",
                   {"file", "-a", "sha256,md5", "DIR/empty"},
                   "",
                   "MD5 (DIR/empty) = " + kEmptyMd5 + "\nSHA256 (DIR/empty) = " + kEmptySha256 + "\n"},
        TaggedCase{"AnEscapedName",
                   {"file", "-a", "md5,sha1", "DIR/n\nl"},
                   "",
                   "\\MD5 (DIR/n\\nl) = " + kAbcMd5 + "\n\\SHA1 (DIR/n\\nl) = " + kAbcSha1 + "\n"},
        TaggedCase{"NulEnded",
                   {"file", "-z", "-a", "md5,sha1", "DIR/n\nl"},
                   "",
                   "MD5 (DIR/n\nl) = " + kAbcMd5 + kNul + "SHA1 (DIR/n\nl) = " + kAbcSha1 + kNul},
        TaggedCase{"StandardInput",
                   {"file", "-a", "sha1,md5", "-"},
                   "abc",
                   "MD5 (-) = " + kAbcMd5 + "\nSHA1 (-) = " + kAbcSha1 + "\n"},
        // One algorithm, named once or twice, is the line as it always was.
        TaggedCase{"OneAlgorithm", {"file", "-a", "md5", "DIR/abc.txt"}, "", kAbcMd5 + "  DIR/abc.txt\n"},
        TaggedCase{"OneAlgorithmTwice", {"file", "-a", "SHA-1,sha1", "DIR/abc.txt"}, "", kAbcSha1 + "  DIR/abc.txt\n"},
        TaggedCase{
            "OneEmptyFile", {"file", "-a", "sha256", "DIR/empty"}, "", "NOT COMPUTED, ZERO BYTE FILE  DIR/empty\n"},
        TaggedCase{"EveryFileOfAFolder",
                   {"files", "-a", "md5,sha256", "DIR/sub"},
                   "",
                   "MD5 (DIR/sub/hello) = " + kHelloMd5 + "\nSHA256 (DIR/sub/hello) = " + kHelloSha256 +
                       "\n1 files digested, 5 bytes, time taken "},
        TaggedCase{"EveryFileOfAFolderNamedRelativeToIt",
                   {"files", "--relative", "-a", "sha256,md5", "DIR/sub"},
                   "",
                   "MD5 (hello) = " + kHelloMd5 + "\nSHA256 (hello) = " + kHelloSha256 +
                       "\n1 files digested, 5 bytes, time taken "},
        TaggedCase{"AFolderWithOneAlgorithm",
                   {"files", "-a", "md5", "DIR/sub"},
                   "",
                   kHelloMd5 + "  DIR/sub/hello\n1 files digested, 5 bytes, time taken "}));

// What file and files write, check reads back: each line of each file on its own.
TEST(TaggedLinesCheckTest, CheckReadsTheLinesBack) {
    TempFolder folder;
    folder.Write("abc.txt", "abc");
    folder.Write("empty", "");
    folder.Write("n\nl", "abc");
    const std::string dir = folder.Path().string();
    // Three files by four algorithms give twelve lines, among them those of an empty file and of
    // an escaped name.
    const Result listed =
        RunCli({"file", "-a", "md5,sha1,sha256,sha512", dir + "/abc.txt", dir + "/empty", dir + "/n\nl"});
    ASSERT_EQ(listed.Status, 0) << listed.Err;
    // Written only after the digests were taken, so the list is not among the files it describes.
    const std::string list = folder.Write("list", listed.Out).string();
    // No algorithm is passed: check has only the tag at the start of each line to tell which
    // digest to compute.
    const Result checked = RunCli({"check", list});
    EXPECT_EQ(checked.Status, 0) << checked.Err;
    std::string ok;
    // The expected order is file by file, four lines for each. The last name is the escaped form,
    // since check reports it as the list has it, leading backslash included.
    for (const std::string& name : {dir + "/abc.txt", dir + "/empty", "\\" + dir + "/n\\nl"})
        for (int line = 0; line < 4; ++line)
            ok += name + ": OK\n";
    EXPECT_EQ(checked.Out, ok);
    EXPECT_EQ(checked.Err, "");
}

} // namespace
} // namespace pondmark::test
