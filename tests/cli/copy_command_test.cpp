/*
 * Runs the copy subcommand through RunCli and checks the returned status, both output texts and
 * what then lies on disk. The fixture's tests share a setup of one source folder, holding abc.txt
 * from the start, and one destination; expected paths are built from those two. The run folder is
 * looked up only after the command, because its full name is not known beforehand. Status 0 marks
 * a finished run, 1 a run with a file that could not be copied, and 2 refused arguments or an
 * error log that could not be written. The parameterized test at the end covers the refusals and
 * checks that they leave both folders as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_run.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// Digests of the three bytes "abc", in upper case as the command prints them.
constexpr std::string_view kAbcMd5 = "900150983CD24FB0D6963F7D28E17F72";
constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// The one run folder the copy made below `destination`.
std::filesystem::path RunFolderIn(const std::filesystem::path& destination) {
    // The underscore in the prefix keeps PondmarkErrorsLog.txt from matching. Directory order is
    // unspecified, so the answer is definite only while a single copy has run into this
    // destination.
    for (const auto& entry : std::filesystem::directory_iterator(destination))
        if (entry.path().filename().string().starts_with("Pondmark_"))
            return entry.path();
    // Without a match the path is empty and no error is raised; the caller's own expectations have
    // to notice it.
    return {};
}

class CopyCommandTest : public testing::Test {
protected:
    // Members are built before this body runs, though they are declared below it, so the source
    // folder is ready for the write.
    CopyCommandTest() { source.Write("abc.txt", "abc"); }
    std::string Src() const { return source.Path().string(); }
    std::string Dst() const { return destination.Path().string(); }
    TempFolder source, destination;
};

TEST_F(CopyCommandTest, PrintsBothDigestsOfEachFileAndTheCounts) {
    // The algorithm is named here because the default is SHA-1, as the CSV row in the next test
    // shows.
    const Result result = RunCli({"copy", "-a", "md5", Src(), Dst()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // The copy keeps the whole source path below the run folder. The strings are joined with +,
    // since the path operator / would drop the run folder before an absolute path: run folder
    // /d/Pondmark_x and source /s give /d/Pondmark_x/s/abc.txt.
    const std::string copy = RunFolderIn(destination.Path()).string() + Src() + "/abc.txt";
    // One file gives two lines, the source first and its copy second, each as digest, two blanks
    // and path. The summary then counts that one file as 1.
    EXPECT_EQ(result.Out, std::string(kAbcMd5) + "  " + Src() + "/abc.txt\n" + std::string(kAbcMd5) + "  " + copy +
                              "\nFiles copied (zero based counter): 1. Copy errors : 0. Hash mismatches: 0. Zero byte "
                              "files: 0\n");
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(FileBytes(copy), "abc");
    // A run without errors leaves no error log behind.
    EXPECT_FALSE(std::filesystem::exists(destination.Path() / "PondmarkErrorsLog.txt"));
}

TEST_F(CopyCommandTest, FlatCopiesAreNumberedAndTheLogsAreSaved) {
    // A second abc.txt one level down has the same name as the first once the folders are
    // flattened.
    std::filesystem::create_directory(source.Path() / "sub");
    source.Write("sub/abc.txt", "abc");
    const std::string csv = (destination.Path() / "log.csv").string();
    const Result result = RunCli({"copy", "--flat", "--csv", csv, Src(), Dst()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::filesystem::path run = RunFolderIn(destination.Path());
    EXPECT_EQ(FileBytes(run / "abc.txt"), "abc");
    // Either file may be met first and take the plain name. Both hold the same bytes, so the two
    // checks do not depend on the search order.
    EXPECT_EQ(FileBytes(run / "abc.txt_DuplicatedName1"), "abc");
    const std::string bytes = FileBytes(csv);
    // The search starts at the line end before the titles, so the log's first line is left out of
    // the check. The closing "0," shows that the first data row follows the titles directly and
    // that rows are numbered from zero.
    EXPECT_NE(bytes.find("\r\n,\"Source File and Path\",\"Source Hash\",\"Destination Path and File Name\","
                         "\"Destination Hash\",\"Created, Last Modified, Last Accessed Dates\"\r\n0,"),
              std::string::npos);
    // The source digest stands right before the destination path. The path is expected without
    // quotes, so this holds only while the temporary folder's path has no blank or other character
    // that needs them.
    const std::string row = std::string(kAbcSha1).append(",").append((run / "abc.txt_DuplicatedName1").string());
    EXPECT_NE(bytes.find(row), std::string::npos);
}

// A pipe in the source is never opened: it is told, logged, and the exit status says so.
TEST_F(CopyCommandTest, AFileThatCannotBeCopiedEndsWithStatusOneAndTheErrorLog) {
    MakeFifo(source.Path() / "pipe");
    const Result result = RunCli({"copy", Src(), Dst()});
    EXPECT_EQ(result.Status, 1);
    // One text serves twice: on standard error it has the program's name in front, in the log it
    // stands alone and ends with CR LF.
    const std::string line = "Failed to read: " + Src() + "/pipe not a regular file (FIFO)";
    EXPECT_NE(result.Err.find("pondmark-cli: " + line + "\n"), std::string::npos) << result.Err;
    EXPECT_EQ(FileBytes(destination.Path() / "PondmarkErrorsLog.txt"), line + "\r\n");
    // The pipe counts as an error only; abc.txt beside it is still copied, hence 1 and 1.
    EXPECT_NE(result.Out.find("Files copied (zero based counter): 1. Copy errors : 1."), std::string::npos);
}

TEST_F(CopyCommandTest, ListingsCopyNothing) {
    std::filesystem::create_directory(source.Path() / "sub");
    // A listing does without a destination, while a plain copy with SRC alone is refused.
    const Result files = RunCli({"copy", "--list-files", Src()});
    EXPECT_EQ(files.Status, 0) << files.Err;
    // The dates vary, so only the start of the line is compared. Both forms are accepted: the
    // dates, or the note that they could not be computed.
    EXPECT_TRUE(files.Out.starts_with(Src() + "/abc.txt  Cr: ") ||
                files.Out.starts_with(Src() + "/abc.txtDate attributes could not be computed"))
        << files.Out;
    // Here a destination is given as well, and the last check shows that it stays empty. The
    // source folder itself is not listed, only what lies below it.
    const Result folders = RunCli({"copy", "--list-dirs", Src(), Dst()});
    EXPECT_EQ(folders.Status, 0) << folders.Err;
    EXPECT_TRUE(folders.Out.starts_with(Src() + "/sub\n")) << folders.Out;
    EXPECT_TRUE(std::filesystem::is_empty(destination.Path()));
}

// A link planted at the error log's name is replaced; what it leads to stays as it was.
TEST_F(CopyCommandTest, TheErrorLogReplacesALinkOfItsNameAndNotWhatItLeadsTo) {
    // Without a failing file no error log would be written, and the link would never be put to the
    // test.
    MakeFifo(source.Path() / "pipe");
    TempFolder outside;
    const std::filesystem::path target = outside.Write("precious", "precious");
    std::filesystem::create_symlink(target, destination.Path() / "PondmarkErrorsLog.txt");
    const Result result = RunCli({"copy", Src(), Dst()});
    EXPECT_EQ(result.Status, 1) << result.Err;
    // Writing through the link would have changed this file, which lies outside both folders.
    EXPECT_EQ(FileBytes(target), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(destination.Path() / "PondmarkErrorsLog.txt"));
    EXPECT_EQ(FileBytes(destination.Path() / "PondmarkErrorsLog.txt"),
              "Failed to read: " + Src() + "/pipe not a regular file (FIFO)\r\n");
}

TEST_F(CopyCommandTest, AnErrorLogThatCannotBeWrittenIsToldAndTheSummaryStillComes) {
    MakeFifo(source.Path() / "pipe");
    // A folder at the log's name makes the write fail even for root, whom permission bits would
    // not stop.
    std::filesystem::create_directory(destination.Path() / "PondmarkErrorsLog.txt");
    const Result result = RunCli({"copy", Src(), Dst()});
    // The failed log outranks the failed file, which alone would give status 1.
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out.find("Errors logged in"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("Files copied (zero based counter): 1. Copy errors : 1."), std::string::npos)
        << result.Out;
    EXPECT_NE(result.Err.find("pondmark-cli: the error log could not be written: "), std::string::npos) << result.Err;
}

// A listed name that holds a line break is escaped, and its line begins with a backslash.
TEST_F(CopyCommandTest, AListedNameWithALineBreakIsOneEscapedLine) {
    source.Write("two\nlines", "x");
    const Result result = RunCli({"copy", "--list-files", Src()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // The backslash goes before the whole path, not before the name: /s/two, a line break and
    // lines is listed as \/s/two\nlines, with the break as two characters.
    std::string escaped = Src();
    escaped.insert(escaped.begin(), '\\');
    std::vector<std::string> listed;
    // If the break were printed as it is, the name would be split here and its first half would be
    // listed as /two, which fails the comparison.
    std::istringstream lines(result.Out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(Src()) || line.starts_with(escaped))
            listed.push_back(line.substr(0, line.find("  ")));
    // The search order is not fixed. After sorting, the plain path comes first, since "/" sorts
    // before "\".
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{Src() + "/abc.txt", escaped + "/two\\nlines"}));
}

// SRC and DST at the start of an argument stand for the two folders, whose paths are known only at
// run time. Error is a part of the expected message, not all of it.
struct BadArguments {
    std::vector<std::string> Arguments;
    std::string Error;
};

class CopyArgumentsTest : public testing::TestWithParam<BadArguments> {};

TEST_P(CopyArgumentsTest, AreRefusedWithStatusTwoAndNothingCopied) {
    TempFolder source, destination;
    source.Write("a", "a");
    std::vector<std::string> arguments;
    // Taken by value because it is rewritten: SRC/new becomes the source path followed by /new,
    // while options such as --csv pass unchanged.
    for (std::string argument : GetParam().Arguments) {
        if (argument.starts_with("SRC"))
            argument = source.Path().string() + argument.substr(3);
        else if (argument.starts_with("DST"))
            argument = destination.Path().string() + argument.substr(3);
        arguments.push_back(argument);
    }
    const Result result = RunCli(arguments);
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(GetParam().Error), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(std::filesystem::is_empty(destination.Path()));
    // Counting the entries catches a new file such as new.html in the source; the bytes below
    // catch an overwritten one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(source.Path()), {}), 1);
    EXPECT_EQ(FileBytes(source.Path() / "a"), "a");
}

// The output cases cover a file that exists, SRC/a, and files that do not, SRC/new.html and DST/r.
// The refusal therefore has to come from comparing paths, without relying on the file being there.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CopyArgumentsTest,
    testing::Values(BadArguments{{"copy", "SRC"}, "copy takes SRC and DST"},
                    BadArguments{{"copy", "--list-files", "--list-dirs", "SRC", "DST"}, "exclude each other"},
                    BadArguments{{"copy", "DST/missing", "DST"}, "is not a folder"},
                    BadArguments{{"copy", "--recurse", "SRC", "DST"}, "unknown option"},
                    BadArguments{{"copy", "-a", "sha3", "SRC", "DST"}, "unknown algorithm"},
                    BadArguments{{"copy", "--csv", "DST", "SRC", "DST"}, "Unable to create file"},
                    BadArguments{{"copy", "SRC", ""}, "No destination directory is chosen"},
                    BadArguments{{"copy", "SRC", "SRC"}, "or lies inside it"},
                    BadArguments{{"copy", "SRC", "SRC/new"}, "or lies inside it"},
                    BadArguments{{"copy", "--csv", "SRC/a", "SRC", "DST"}, "is inside the source"},
                    BadArguments{{"copy", "--html", "SRC/new.html", "SRC", "DST"}, "is inside the source"},
                    BadArguments{{"copy", "--csv", "DST/r", "--html", "DST/r", "SRC", "DST"}, "name the same file"},
                    BadArguments{{"copy", "--csv", "DST/PondmarkErrorsLog.txt", "SRC", "DST"},
                                 "--csv and the error log name the same file"}));

} // namespace
} // namespace pondmark::test
