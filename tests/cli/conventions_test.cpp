// The conventions pondmark-cli shares with the standard tools: --help after any command,
// --files0-from and --zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// The tests expect this digest for files holding "abc". It is in upper case, as the command prints
// it; the last test of this file passes the same digest in lower case.
constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// Fills one placeholder in a test's text, working from left to right on its own copy. The marker
// must not be empty, as an empty one is found at any position and the loop would not end.
std::string Replaced(std::string text, std::string_view marker, const std::string& by) {
    // The search goes on behind the text just put in, so a path that itself contains the marker is
    // not expanded again. With "DIR/a DIR/b" and "/t" for DIR, the first match is at 0, the search
    // resumes at 2, finds the second at 5 and ends with "/t/a /t/b".
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
        text.replace(at, marker.size(), by);
    return text;
}

struct HelpCase {
    std::vector<std::string> Arguments;
    // Compared with the whole first line of the output, without its newline, so it has to be
    // complete and not just a beginning.
    std::string FirstLine;
    // Matched as the beginning of an option's line, behind its two spaces of indent.
    std::string Listed;   // an option the help lists
    std::string Unlisted; // an option the command does not take
};

class CommandHelpTest : public testing::TestWithParam<HelpCase> {};

// Checks the short help from both sides: what the command takes must be there, and an option of
// some other command must not be. The whole help then serves as the reference for the usage lines.
TEST_P(CommandHelpTest, PrintsItsUsageAndItsOptionsOnly) {
    const Result help = RunCli(GetParam().Arguments);
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Err, "");
    EXPECT_EQ(help.Out.substr(0, help.Out.find('\n')), GetParam().FirstLine);
    // The newline and two spaces tie the match to the start of a line in the option list; the same
    // option named in the usage line above would not satisfy it.
    EXPECT_NE(help.Out.find("\n  " + GetParam().Listed), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find("\n  -h, --help "), std::string::npos) << help.Out;
    // Searched for in the whole output, so the option may not turn up in the usage lines or in
    // another option's description either.
    EXPECT_EQ(help.Out.find(GetParam().Unlisted), std::string::npos) << help.Out;
    // Its usage lines are those the whole help gives.
    const std::string usage = help.Out.substr(7, help.Out.find("\n\n") - 7);
    // The seven characters cut off are "Usage: ", and the text ends before the first blank line.
    // Without that prefix the command's usage can be found anywhere in the whole help, provided
    // that further lines are wrapped and indented alike in both.
    EXPECT_NE(RunCli({"--help"}).Out.find(usage), std::string::npos) << usage;
}

// A new command needs its own case here. Choose as Unlisted an option that another command does
// take, as --zero is for text and --files0-from for files; a help that printed one common table of
// options would then fail.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelpTest,
    testing::Values(
        HelpCase{{"text", "--help"}, "Usage: pondmark-cli text [-a ALGO] [TEXT]", "-a, --algorithm ALGO", "--zero"},
        HelpCase{{"file", "-h"},
                 "Usage: pondmark-cli file [-a ALGO] [-z] [--expect HEX] [--progress|--no-progress] FILE...",
                 "--files0-from FILE",
                 "--jobs"},
        HelpCase{{"files", "--help"},
                 "Usage: pondmark-cli files [-a ALGO] [-j N] [-z] [--no-recurse] [--hidden] [--mask MASKS]",
                 "-z, --zero",
                 "--files0-from"},
        HelpCase{{"compare-files", "--help"},
                 "Usage: pondmark-cli compare-files [-a ALGO] A B",
                 "-a, --algorithm",
                 "--jobs"},
        HelpCase{{"compare-dirs", "--help"},
                 "Usage: pondmark-cli compare-dirs [-a ALGO] [-j N] [--csv-a FILE] [--csv-b FILE] [--html FILE]",
                 "--csv-a, --csv-b, --html FILE",
                 "--zero"},
        HelpCase{{"check", "--help"},
                 "Usage: pondmark-cli check [-a ALGO] [-j N] [--quiet] [--status] [--strict] [--ignore-missing]",
                 "--files0-from FILE",
                 "--zero"},
        HelpCase{{"copy", "--help"},
                 "Usage: pondmark-cli copy [-a ALGO] [--flat] [--no-recurse] [--mask MASKS] [--list-files|--list-dirs]",
                 "--list-files, --list-dirs",
                 "--jobs"},
        HelpCase{{"disks", "--help"}, "Usage: pondmark-cli disks", "-h, --help", "--algorithm"},
        HelpCase{{"disk", "--help"},
                 "Usage: pondmark-cli disk [-a ALGO] [--save FILE] [--progress|--no-progress] DEVICE",
                 "--progress, --no-progress",
                 "--zero"}));

// The parameter is the full argument list, and its first element must be the command's name,
// because the expected help is asked for with it.
class HelpWinsTest : public testing::TestWithParam<std::vector<std::string>> {};

// Nothing else is done: no file is read and no argument is judged.
TEST_P(HelpWinsTest, OverTheArgumentsAroundIt) {
    // The second argument is standard input. In the case with --files0-from and "-" it would be
    // taken as a list naming a file "unread", so reading it would show up in the status or on
    // standard error.
    const Result help = RunCli(GetParam(), "unread");
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Err, "");
    // The reference is the same command's plain --help, so the surrounding arguments may not
    // change a single byte of the help.
    EXPECT_EQ(help.Out, RunCli({GetParam()[0], "--help"}).Out);
}

// In the check case --help stands before --bogus, in the others the help option comes last.
// Together they show that its place does not matter: arguments ahead of it must not be refused
// before it is seen.
INSTANTIATE_TEST_SUITE_P(Arguments, HelpWinsTest,
                         testing::Values(std::vector<std::string>{"file", "/nonexistent/file", "--help"},
                                         std::vector<std::string>{"file", "--files0-from", "-", "-h"},
                                         std::vector<std::string>{"compare-files", "a", "b", "c", "-h"},
                                         std::vector<std::string>{"text", "-a", "crc32", "--help"},
                                         std::vector<std::string>{"check", "--help", "--bogus"},
                                         std::vector<std::string>{"copy", "--list-files", "--list-dirs", "-h"},
                                         std::vector<std::string>{"disks", "extra", "--help"}));

TEST(HelpTest, DashHAloneIsTheWholeHelp) {
    const Result help = RunCli({"-h"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out, RunCli({"--help"}).Out);
    // The leading newlines tie these texts to the start of a line. The last one also ends in a
    // newline, so it has to be a complete line, indented by the width of "Usage: ".
    for (const char* line : {"\n  --files0-from FILE      file, check: take the names",
                             "\n  -z, --zero              file, files: end every line of standard output with a NUL",
                             "\n       pondmark-cli COMMAND --help\n"})
        EXPECT_NE(help.Out.find(line), std::string::npos) << line;
}

struct NamesCase {
    // Shown by PrintTo when a case fails; it plays no part in the test itself.
    const char* Name;
    std::vector<std::string> Arguments; // LIST stands for the list file, DIR for the folder of the files
    std::string List;                   // the list file's bytes
    std::string Input;                  // standard input's
    int Status;
    // Out and Err may hold LIST and DIR too, and both are compared whole once these are filled in.
    std::string Out;
    std::string Err;
};

// GoogleTest finds this function through the type's namespace and prints the parameter with it.
// Without it a failure would show the bytes of the struct instead of the case's name.
void PrintTo(const NamesCase& c, std::ostream* out) {
    *out << c.Name;
}

class Files0FromTest : public testing::TestWithParam<NamesCase> {};

// The cases are written before any temporary folder exists, so the paths are filled in here: in
// the list file, the arguments, standard input and both expected outputs.
TEST_P(Files0FromTest, TakesTheNamesOfTheList) {
    TempFolder folder;
    // A newline and a backslash are what the plain output escapes; a space is not, but would split
    // a name if the list were cut at blanks.
    for (const char* name : {"sp ace", "n\nl", "back\\slash"})
        folder.Write(name, "abc");
    // A file of no bytes gets a notice in place of a digest, which the cases expect as "NOT
    // COMPUTED, ZERO BYTE FILE".
    folder.Write("empty", "");
    const std::string dir = folder.Path().string();
    const std::string list = (folder.Path() / "list").string();
    const auto placed = [&](const std::string& text) { return Replaced(Replaced(text, "LIST", list), "DIR", dir); };
    // Written for every case, also where List is empty and the names come from standard input. It
    // has to come before the run, which may read it.
    folder.Write("list", placed(GetParam().List));
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().Arguments)
        arguments.push_back(placed(argument));
    const Result result = RunCli(arguments, placed(GetParam().Input));
    EXPECT_EQ(result.Status, GetParam().Status) << result.Err;
    EXPECT_EQ(result.Out, placed(GetParam().Out));
    EXPECT_EQ(result.Err, placed(GetParam().Err));
}

// A std::string, because the cases below join it to literals with +, which a string_view does not
// offer.
const std::string kAbc(kAbcSha1);
// Built from a count and a character: a std::string made from the literal "\0" would stop at the
// NUL and be empty.
const std::string kNul(1, '\0');

// Without --zero, a name with a newline or backslash is printed escaped and its line starts with a
// backslash. The number in messages such as "-:2" counts names, not lines: in "DIR/sp ace", "",
// "DIR/empty" the empty one is the second. A bad name makes the status 2 but does not stop the
// names after it. The name of 1048577 bytes is one over the limit. A "-" is refused in a list from
// standard input, which the list itself uses up, but allowed in a list from a file.
INSTANTIATE_TEST_SUITE_P(
    Lists, Files0FromTest,
    testing::Values(
        NamesCase{"names of any bytes, from a file",
                  {"file", "--files0-from", "LIST"},
                  "DIR/sp ace" + kNul + "DIR/n\nl" + kNul + "DIR/back\\slash" + kNul,
                  "",
                  0,
                  kAbc + "  DIR/sp ace\n\\" + kAbc + "  DIR/n\\nl\n\\" + kAbc + "  DIR/back\\\\slash\n",
                  ""},
        NamesCase{"from standard input, the last without its NUL",
                  {"file", "--files0-from=-"},
                  "",
                  "DIR/sp ace" + kNul + "DIR/empty",
                  0,
                  kAbc + "  DIR/sp ace\nNOT COMPUTED, ZERO BYTE FILE  DIR/empty\n",
                  ""},
        NamesCase{"with --zero, as they are",
                  {"file", "-z", "--files0-from", "-"},
                  "",
                  "DIR/n\nl" + kNul + "DIR/back\\slash" + kNul,
                  0,
                  kAbc + "  DIR/n\nl" + kNul + kAbc + "  DIR/back\\slash" + kNul,
                  ""},
        NamesCase{"none", {"file", "--files0-from", "-"}, "", "", 0, "", ""},
        NamesCase{"an empty name",
                  {"file", "--files0-from", "-"},
                  "",
                  "DIR/sp ace" + kNul + kNul + "DIR/empty" + kNul,
                  2,
                  kAbc + "  DIR/sp ace\nNOT COMPUTED, ZERO BYTE FILE  DIR/empty\n",
                  "pondmark-cli: -:2: invalid zero-length file name\n"},
        NamesCase{"a name too long",
                  {"file", "--files0-from", "-"},
                  "",
                  std::string(1048577, 'x') + kNul + "DIR/sp ace",
                  2,
                  kAbc + "  DIR/sp ace\n",
                  "pondmark-cli: -:1: file name longer than 1048576 bytes\n"},
        NamesCase{"standard input named in standard input",
                  {"file", "--files0-from", "-"},
                  "",
                  "-" + kNul + "DIR/sp ace" + kNul,
                  2,
                  kAbc + "  DIR/sp ace\n",
                  "pondmark-cli: -:1: when reading file names from standard input, no file name of \"-\" allowed\n"},
        NamesCase{"standard input named in a file",
                  {"file", "--files0-from", "LIST"},
                  "-" + kNul,
                  "abc",
                  0,
                  kAbc + "  -\n",
                  ""},
        NamesCase{"a file that cannot be read, and the others",
                  {"file", "--files0-from", "-"},
                  "",
                  "DIR/gone" + kNul + "DIR/sp ace" + kNul,
                  2,
                  kAbc + "  DIR/sp ace\n",
                  "pondmark-cli: System error, (OS Code 2): No such file or directory: \"DIR/gone\"\n"},
        NamesCase{"a list that cannot be opened",
                  {"file", "--files0-from", "DIR/gone"},
                  "",
                  "",
                  2,
                  "",
                  "pondmark-cli: Unable to open file \"DIR/gone\": No such file or directory\n"},
        NamesCase{"a device without end",
                  {"file", "--files0-from", "/dev/zero"},
                  "",
                  "",
                  2,
                  "",
                  "pondmark-cli: Unable to read names from \"/dev/zero\": not a regular file (character device)\n"},
        NamesCase{"digest lists for check",
                  {"check", "--files0-from", "-"},
                  "a9993e364706816aba3e25717850c26c9cd0d89d  DIR/sp ace\n",
                  "LIST" + kNul + kNul + "LIST",
                  2,
                  "DIR/sp ace: OK\nDIR/sp ace: OK\n",
                  "pondmark-cli: -:2: invalid zero-length file name\n"}));

// Covers the lines besides the digests as well: the count of duplicates and the closing summary
// must end in a NUL, not a newline.
TEST(ZeroTest, EveryLineOfFilesEndsInANulAndNoNameIsEscaped) {
    TempFolder folder;
    // The name holds both characters that would be escaped without --zero, and is expected back
    // unchanged.
    const std::string name = (folder.Path() / "n\nl\\").string();
    folder.Write("n\nl\\", "abc");
    const Result result = RunCli({"files", "--zero", "--flag-duplicates", folder.Path().string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // Ends before the time taken, which differs from run to run. What follows is checked by its
    // form alone.
    const std::string lines = kAbc + "  " + name + kNul + "0 duplicate files (all but one of each group)" + kNul +
                              "1 files digested, 3 bytes, time taken ";
    EXPECT_EQ(result.Out.substr(0, lines.size()), lines);
    // The search starts behind the known part because the file's name, printed as it is, contains
    // a newline of its own.
    EXPECT_EQ(result.Out.find('\n', lines.size()), std::string::npos) << result.Out;
    EXPECT_EQ(result.Out.back(), '\0');
}

TEST(ZeroTest, TheVerdictOnTheExpectedDigestEndsInANulToo) {
    TempFolder folder;
    const std::string name = folder.Write("n\nl", "abc").string();
    // The expected digest is given in lower case while the command prints upper case, so the
    // comparison has to ignore case for this to succeed.
    const Result result = RunCli({"file", "-z", "--expect", "a9993e364706816aba3e25717850c26c9cd0d89d", name});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, kAbc + "  " + name + kNul + "Expected hash matches the computed file hash, OK" + kNul);
}

} // namespace
} // namespace pondmark::test
