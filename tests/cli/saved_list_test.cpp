// Lists saved to prove a tree unchanged later or elsewhere: relative lists checked below a root,
// audits of a tree against its list, and lists that name what they should not.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "cli/cli_run.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// As sha256sum gives them, of "one", "two", ... and of nothing.
constexpr std::string_view kOne = "7692c3ad3540bb803c020b3aee66cd8887123234ea0c6e7143c0add73ff431ed";
constexpr std::string_view kTwo = "3fc4ccfe745870e2c0d99f71f30ff0656c8dedd41cc1d7d3d376b0dbe685e2f3";
constexpr std::string_view kThree = "8b5b9db0c13db24256c829aa364aa90c6d2eba318b9232a4ab9313b954d3555f";
constexpr std::string_view kFour = "04efaf080f5a3e74e1c29d1ca6a48569382cbbcd324e8d59d2b83ef21c039f00";
constexpr std::string_view kFive = "222b0bd51fcef7e65c2e62db2ed65457013bab56be6fafeb19ee11d453153c80";
// The digest of "dup", which two files of the audited tree hold, so that this digest alone does
// not tell which of them a file is.
constexpr std::string_view kDup = "9eb6203435cb3e0033f544e3bf6f1b74b138c765fc489a38a092e8f7adbd9638";
constexpr std::string_view kEmpty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
// As sha1sum gives it, of "abc".
constexpr std::string_view kAbcSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";

// The digests above are in lower case, the files command prints them in upper case. Only a to f
// are changed, as no other letter occurs in a hexadecimal digest.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Counts a year as 365 days. Zero means now and a negative number a date in the future. Call it
// after the last write to the file, since writing sets the date anew.
void SetAge(const fs::path& file, int years) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * years));
}

// Creates the file or replaces all it held; its folder must exist already. The stream is a
// temporary that closes at the end of the statement, so the bytes are written out before a command
// reads them.
void Put(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The working folder, for as long as it lives.
class WorkingFolder {
public:
    // The old folder is remembered before the change, so the destructor can go back to it.
    explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    // The working folder belongs to the whole process, so a test that did not restore it would
    // change what relative paths mean in later tests. Declared after the TempFolder, such an
    // object is destroyed first, and the process has left the folder when the TempFolder's
    // destructor runs.
    ~WorkingFolder() { fs::current_path(before_); }

private:
    fs::path before_;
};

// Goes the whole way: list a tree by relative names, copy the tree, then check the copy while
// standing in a folder that holds none of its files.
TEST(SavedListTest, ARelativeListChecksACopyOfItsTreeFromAThirdFolder) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "tree/sub");
    fs::create_directories(folder.Path() / "elsewhere");
    fs::create_directories(folder.Path() / "third");
    folder.Write("tree/one", "one");
    folder.Write("tree/sub/two", "two");
    const Result made = RunCli({"files", "--relative", "-a", "sha256", (folder.Path() / "tree").string()});
    ASSERT_EQ(made.Status, 0) << made.Err;
    // The files of a folder come before those of its subfolders, hence one before sub/two.
    const std::string lines = Upper(kOne) + "  one\n" + Upper(kTwo) + "  sub/two\n";
    ASSERT_EQ(made.Out.substr(0, lines.size()), lines);
    // The whole output is saved, not just the digest lines compared above. Whatever follows them
    // must be passed over by check without a complaint, as standard error is expected to be empty.
    folder.Write("list", made.Out);
    fs::copy(folder.Path() / "tree", folder.Path() / "elsewhere/copy", fs::copy_options::recursive);

    // From here on relative paths start in the folder third, so "one" would not be found without
    // --root.
    const WorkingFolder in(folder.Path() / "third");
    const Result checked = RunCli({"check", "--root", "../elsewhere/copy", "../list"});
    EXPECT_EQ(checked.Status, 0) << checked.Err;
    // The names are shown as the list has them, without the root put in front.
    EXPECT_EQ(checked.Out, "one: OK\nsub/two: OK\n");
    EXPECT_EQ(checked.Err, "");
}

TEST(SavedListTest, RelativeNamesLeaveTheReportsAsTheyAre) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "tree/sub");
    folder.Write("tree/sub/two", "two");
    // Indexed by the loop's bool: 0 holds the report made with whole names, 1 the one made with
    // --relative.
    std::string reports[2];
    for (const bool relative : {false, true}) {
        const fs::path csv = folder.Path() / (relative ? "relative.csv" : "whole.csv");
        std::vector<std::string> arguments = {"files", "--csv", csv.string(), (folder.Path() / "tree").string()};
        if (relative)
            arguments.insert(arguments.begin() + 1, "--relative");
        ASSERT_EQ(RunCli(arguments).Status, 0);
        // Below the line that says when it was made.
        const std::string bytes = FileBytes(csv);
        // The first line holds the time of the run and would differ, so the comparison starts at
        // its newline.
        reports[relative] = bytes.substr(bytes.find('\n'));
    }
    EXPECT_EQ(reports[1], reports[0]);
    // Guards against two reports that agree but lack the file: its row must give the name and the
    // folder's absolute path, also for --relative, as both reports are equal.
    EXPECT_NE(reports[0].find("\r\n1,two," + (folder.Path() / "tree/sub/").string() + ","), std::string::npos)
        << reports[0];
}

// A list made for "." must still be of use from another folder, so the names in it have to be
// absolute.
TEST(SavedListTest, TheWorkingFolderIsNamedAsItselfNotAsDot) {
    TempFolder folder;
    folder.Write("one", "one");
    const WorkingFolder in(folder.Path());
    const Result made = RunCli({"files", "-a", "sha256", "."});
    EXPECT_EQ(made.Status, 0) << made.Err;
    // The expected name is built from current_path and not from the TempFolder, because the system
    // gives the working folder with links resolved, and the temporary folder may be reached
    // through one.
    EXPECT_EQ(made.Out.substr(0, made.Out.find('\n') + 1),
              Upper(kOne) + "  " + (fs::current_path() / "one").string() + "\n");
}

// The audit's list is made by files with SHA-256 and so names no algorithm: a file that fails
// says how its algorithm was told.
const std::string kGuessed =
    "pondmark-cli: the algorithm was taken from the digest's length (SHA-256); use -a to choose\n";

// One change to the audited tree and the complete report expected of it.
struct AuditCase {
    const char* Name;
    // Applied after the list was written and before the check; it gets the tree's folder and may
    // change anything below it.
    std::function<void(const fs::path& tree)> Change;
    int Status;
    std::string Out; // with --quiet: every line but the OK ones
    std::string Err;
};

// Lets GoogleTest show a failed case by its name; the struct holds a std::function, which has no
// readable form.
void PrintTo(const AuditCase& c, std::ostream* out) {
    *out << c.Name;
}

class AuditTest : public testing::TestWithParam<AuditCase> {};

// The tree holds its own list, which is none of its files. It lies in a folder of its own, where
// a link to ".." leads no further.
TEST_P(AuditTest, NamesEachChangeForWhatItIs) {
    TempFolder folder;
    const fs::path tree = folder.Path() / "tree";
    // Both subfolders must be there before Put is called for their files, as it makes no folders.
    fs::create_directories(tree / "sub");
    fs::create_directories(tree / ".hidden");
    Put(tree / "a", "one");
    Put(tree / "b", "two");
    Put(tree / "sub/c", "three");
    Put(tree / "d", "four");
    Put(tree / ".hidden/e", "five");
    // f and g have the same bytes, so when one of them is gone its digest is still found in place
    // at the other.
    Put(tree / "f", "dup");
    Put(tree / "g", "dup");
    Put(tree / "empty", "");
    const fs::path list = tree / "SHA256SUMS";
    // The names are relative to the tree. The order of the lines matters to the cases: it decides
    // which of two missing files with the same digest is taken as the one moved.
    Put(list, std::string(kOne) + "  a\n" + std::string(kTwo) + "  b\n" + std::string(kThree) + "  sub/c\n" +
                  std::string(kFour) + "  d\n" + std::string(kFive) + "  .hidden/e\n" + std::string(kDup) + "  f\n" +
                  std::string(kDup) + "  g\n" + std::string(kEmpty) + "  empty\n");
    // The list exists by now, so a file the change writes is no older than the list unless the
    // case sets its date back.
    GetParam().Change(tree);
    // The list lies inside the tree it describes; if it were counted among the files, even the
    // unchanged tree would report it as NEW.
    const Result result = RunCli({"check", "--quiet", "--audit", tree.string(), list.string()});
    EXPECT_EQ(result.Status, GetParam().Status) << result.Err;
    EXPECT_EQ(result.Out, GetParam().Out);
    EXPECT_EQ(result.Err, GetParam().Err);
}

// An unlisted file is MOVED if a missing listed file had its digest, "NEW, copy of" if the listed
// file with that digest is still in place, and otherwise NEW. Lines about unlisted files come
// before the MISSING ones, while the warnings go missing, moved, not listed. Any difference makes
// the status 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, AuditTest,
    testing::Values(
        AuditCase{"unchanged", [](const fs::path&) {}, 0, "", ""},
        AuditCase{"renamed", [](const fs::path& tree) { fs::rename(tree / "a", tree / "a2"); }, 1, "a2: MOVED from a\n",
                  "pondmark-cli: WARNING: 1 listed file was moved\n"},
        AuditCase{"moved", [](const fs::path& tree) { fs::rename(tree / "b", tree / "sub/b"); }, 1,
                  "sub/b: MOVED from b\n", "pondmark-cli: WARNING: 1 listed file was moved\n"},
        // The files of a folder are walked before its subfolders: the first found is the move.
        AuditCase{"moved and copied",
                  [](const fs::path& tree) {
                      // One listed file is gone and two unlisted ones hold its bytes, so only one
                      // of them can be the move. The other is plainly NEW and not a copy of a, as
                      // a is no longer in place.
                      fs::rename(tree / "a", tree / "x");
                      Put(tree / "sub/y", "one");
                  },
                  1, "x: MOVED from a\nsub/y: NEW\n",
                  "pondmark-cli: WARNING: 1 listed file was moved\npondmark-cli: WARNING: 1 file is not listed\n"},
        AuditCase{"added", [](const fs::path& tree) { Put(tree / "n", "six"); }, 1, "n: NEW\n",
                  "pondmark-cli: WARNING: 1 file is not listed\n"},
        // Nothing but regular files is taken, and no link followed.
        AuditCase{"a pipe and links added",
                  [](const fs::path& tree) {
                      // Opening a pipe that nobody writes to would block the reader, so the audit
                      // would hang here if it did not pass over it.
                      MakeFifo(tree / "pipe");
                      // Followed, this link would give the digest of a and be reported as a new
                      // copy of it.
                      fs::create_symlink("a", tree / "link");
                      // Leads to the folder that holds the tree, and so back into the tree itself:
                      // a walk that followed it would go round and find its files again under
                      // other names.
                      fs::create_directory_symlink("..", tree / "up");
                  },
                  0, "", ""},
        AuditCase{"added in a hidden folder", [](const fs::path& tree) { Put(tree / ".hidden/n", "six"); }, 1,
                  ".hidden/n: NEW\n", "pondmark-cli: WARNING: 1 file is not listed\n"},
        AuditCase{"added duplicate", [](const fs::path& tree) { Put(tree / "sub/f2", "dup"); }, 1,
                  "sub/f2: NEW, copy of f\n", "pondmark-cli: WARNING: 1 file is not listed\n"},
        AuditCase{"added empty file", [](const fs::path& tree) { Put(tree / "sub/empty2", ""); }, 1,
                  "sub/empty2: NEW, copy of empty\n", "pondmark-cli: WARNING: 1 file is not listed\n"},
        AuditCase{"changed", [](const fs::path& tree) { Put(tree / "d", "FOUR"); }, 1, "d: FAILED\n",
                  "pondmark-cli: WARNING: 1 computed checksum did NOT match\n" + kGuessed},
        AuditCase{"changed, its date kept from before the list",
                  [](const fs::path& tree) {
                      // As long as "four", so the size gives no hint and the digest alone shows
                      // the change.
                      Put(tree / "d", "FOUR");
                      // Has to follow the write, which sets the date to now. Twenty years back
                      // puts the file well before the list, written moments ago, and calls forth
                      // the message about damage.
                      SetAge(tree / "d", 20);
                  },
                  1, "d: FAILED\n",
                  "pondmark-cli: d: its bytes changed, yet it was last modified before the list was made: damage, "
                  "not an edit\npondmark-cli: WARNING: 1 computed checksum did NOT match\n" +
                      kGuessed},
        AuditCase{"removed", [](const fs::path& tree) { fs::remove(tree / "sub/c"); }, 1, "sub/c: MISSING\n",
                  "pondmark-cli: WARNING: 1 listed file is missing\n"},
        AuditCase{"removed duplicate, its twin in place", [](const fs::path& tree) { fs::remove(tree / "g"); }, 1,
                  "g: MISSING\n", "pondmark-cli: WARNING: 1 listed file is missing\n"},
        // The files gone with one digest are paired in list order.
        AuditCase{"both duplicates removed, one found again",
                  [](const fs::path& tree) {
                      // With f and g both gone, the one new file with their digest can account for
                      // only one of them. f stands first in the list and is taken as moved, which
                      // leaves g missing.
                      fs::remove(tree / "f");
                      fs::remove(tree / "g");
                      Put(tree / "sub/h", "dup");
                  },
                  1, "sub/h: MOVED from f\ng: MISSING\n",
                  "pondmark-cli: WARNING: 1 listed file is missing\npondmark-cli: WARNING: 1 listed file was "
                  "moved\n"},
        AuditCase{"removed and renamed",
                  [](const fs::path& tree) {
                      // Two independent changes at once. b has no file with its digest left and
                      // stays missing.
                      fs::remove(tree / "b");
                      // The folder is renamed as a whole, but the move is reported for the file in
                      // it, by its full relative names.
                      fs::rename(tree / ".hidden", tree / "visible");
                  },
                  1, "visible/e: MOVED from .hidden/e\nb: MISSING\n",
                  "pondmark-cli: WARNING: 1 listed file is missing\npondmark-cli: WARNING: 1 listed file was "
                  "moved\n"}));

// One name in a list checked with --root, and what must come of it.
struct RootCase {
    const char* Name;
    std::string Listed; // OUTSIDE stands for the absolute path of a file beside the root
    // The verdict behind the name: "OK", from which the test also derives status 0, or else the
    // text of a failure and status 1.
    std::string Out;
    // Whether standard error must say that the name leads outside the root. For a name that stays
    // inside, the message must be absent.
    bool Outside;
};

void PrintTo(const RootCase& c, std::ostream* out) {
    *out << c.Name;
}

class RootTest : public testing::TestWithParam<RootCase> {};

// Beside the root lies a file with the listed digest: read, it would pass.
TEST_P(RootTest, FindsNamesBelowTheRootAndRefusesThoseThatLeadOutOfIt) {
    // The layout offers several ways out of the root, each leading to a readable file with the
    // right digest. A refusal can therefore only come from where the name leads, not from a file
    // that is missing or different.
    TempFolder folder;
    fs::create_directories(folder.Path() / "root/sub");
    folder.Write("root/abc", "abc");
    const fs::path outside = folder.Write("outside", "abc");
    // A link that stays inside. It is there so that a name passing through a link is not refused
    // merely for that.
    fs::create_directory_symlink("sub", folder.Path() / "root/in");
    // With this link "up/outside" leaves the root although the listed name holds no ".." itself,
    // so looking at the name's text is not enough.
    fs::create_directory_symlink("..", folder.Path() / "root/up");
    // Leads to the same folder as up, but by an absolute target, which is resolved from the top of
    // the file system and not from the link.
    fs::create_directory_symlink(folder.Path(), folder.Path() / "root/away");
    // Here the last part of the name is the link, so the file itself has to be judged by where it
    // leads and not only the folders on the way.
    fs::create_symlink("../outside", folder.Path() / "root/link");
    // The target contains ".." but ends at root/abc, so it must be accepted.
    fs::create_symlink("sub/../abc", folder.Path() / "root/inner-link");
    std::string name = GetParam().Listed;
    // The absolute path is not known until the temporary folder exists, so the case carries a
    // placeholder.
    if (name == "OUTSIDE")
        name = outside.string();
    const fs::path list = folder.Write("list", std::string(kAbcSha1) + "  " + name + "\n");
    const Result result = RunCli({"check", "--root", (folder.Path() / "root").string(), list.string()});
    EXPECT_EQ(result.Out, name + ": " + GetParam().Out + "\n");
    EXPECT_EQ(result.Status, GetParam().Out == "OK" ? 0 : 1) << result.Err;
    // Compares two bools: the message must be there when Outside is true and missing when it is
    // false.
    EXPECT_EQ(result.Err.find("leads outside the root") != std::string::npos, GetParam().Outside) << result.Err;
}

// What counts is where a name ends up. "sub/../abc" goes down one folder and up one and is still
// in the root; "sub/../../outside" goes down one and up two and has left it.
INSTANTIATE_TEST_SUITE_P(Names, RootTest,
                         testing::Values(RootCase{"a file", "abc", "OK", false},
                                         RootCase{"back down again", "sub/../abc", "OK", false},
                                         RootCase{"through a link inside", "in/../abc", "OK", false},
                                         RootCase{"a link inside", "inner-link", "OK", false},
                                         RootCase{"up", "../outside", "FAILED open or read", true},
                                         RootCase{"up from below", "sub/../../outside", "FAILED open or read", true},
                                         RootCase{"absolute", "OUTSIDE", "FAILED open or read", true},
                                         RootCase{"a link up", "up/outside", "FAILED open or read", true},
                                         RootCase{"a link elsewhere", "away/outside", "FAILED open or read", true},
                                         RootCase{"a link to a file outside", "link", "FAILED open or read", true}));

// The counterpart to the absolute name in RootTest: the limit comes from --root, and without it
// the same kind of name is read and passes.
TEST(SavedListTest, WithoutARootAnAbsoluteNameIsCheckedWhereItLeads) {
    TempFolder folder;
    const fs::path file = folder.Write("abc", "abc");
    const fs::path list = folder.Write("list", std::string(kAbcSha1) + "  " + file.string() + "\n");
    const Result result = RunCli({"check", list.string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, file.string() + ": OK\n");
}

// Two dates set against each other: that of the changed file and that of the list, which comes
// from the log itself or else from the list's file.
struct DamageCase {
    const char* Name;
    bool Log;     // the list is a FileS CSV log, which says when it was made; else a list of lines
    int FileAge;  // years since the file was last modified, as its date says
    int ListAge;  // years since the list's file was last written
    bool Damaged; // the date says the file was last modified before the list was made
};

// Used by GoogleTest to name the case in a failure rather than dump its bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.Name;
}

class DamageTest : public testing::TestWithParam<DamageCase> {};

// A list is made, the file changed and the dates set, in that order. The check fails either way;
// the case decides whether the message about damage comes with it.
TEST_P(DamageTest, AFileChangedBeforeTheListWasMadeIsSaidToBeDamaged) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "tree");
    const fs::path file = folder.Write("tree/abc", "abc");
    const fs::path list = folder.Path() / "list";
    // With --csv the command writes the log to the list's path by itself; the plain lines come on
    // standard output and are saved below.
    const Result made = GetParam().Log ? RunCli({"files", "--csv", list.string(), (folder.Path() / "tree").string()})
                                       : RunCli({"files", (folder.Path() / "tree").string()});
    ASSERT_EQ(made.Status, 0) << made.Err;
    if (!GetParam().Log)
        folder.Write("list", made.Out);
    // One letter differs and the length stays the same. The list must exist by now, so that it
    // holds the digest of "abc".
    folder.Write("tree/abc", "abd");
    // Both dates are set after the last write to their files, which would otherwise reset them to
    // now.
    SetAge(file, GetParam().FileAge);
    SetAge(list, GetParam().ListAge);
    const Result result = RunCli({"check", list.string()});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, file.string() + ": FAILED\n");
    // The full line expected for a damaged file, with the path as the list gives it.
    const std::string note = "pondmark-cli: " + file.string() +
                             ": its bytes changed, yet it was last modified before the list was made: damage, not "
                             "an edit\n";
    // The whole of standard error is compared, so for an undamaged case the note must be missing
    // and not just go unchecked.
    EXPECT_EQ(result.Err,
              (GetParam().Damaged ? note : "") + "pondmark-cli: WARNING: 1 computed checksum did NOT match\n" +
                  "pondmark-cli: the algorithm was taken from the digest's length (SHA-1); use -a to choose\n");
}

// A plain list is dated by its file: a file 20 years old is older than a list written now. In the
// third case the log's file is dated 30 years back, so by that date the file of 20 years would be
// newer; but the log says it was made today, which makes the file older and damaged. An age of -1
// puts the last file a year ahead, later than the log's own date.
INSTANTIATE_TEST_SUITE_P(Dates, DamageTest,
                         testing::Values(DamageCase{"older than the list", false, 20, 0, true},
                                         DamageCase{"newer than the list", false, 0, 20, false},
                                         // The log's own date outweighs its file's.
                                         DamageCase{"older than the log says it is", true, 20, 30, true},
                                         DamageCase{"newer than the log says it is", true, -1, 30, false}));

// A name may carry terminal control sequences. Messages on standard error must show them as text,
// while standard output gives the name's bytes unchanged.
TEST(SavedListTest, NamesAreShownOnStandardErrorWithTheirControlCharactersEscaped) {
    TempFolder folder;
    const fs::path changed = folder.Write("x.iso\x1b[8m", "abd");
    // Makes the file older than the list, which brings up the message about damage and so puts
    // this name on standard error.
    SetAge(changed, 20);
    const fs::path list =
        folder.Write("list", std::string(kAbcSha1) + "  x.iso\x1b[8m\n" + std::string(kAbcSha1) + "  gone\x1b[2K\n");
    const Result result = RunCli({"check", list.string()});
    EXPECT_EQ(result.Status, 1);
    // Standard output as coreutils writes it.
    EXPECT_EQ(result.Out, "x.iso\x1b[8m: FAILED\ngone\x1b[2K: FAILED open or read\n");
    // Searches all of standard error, so no message may let a raw escape character through,
    // whichever name it speaks of.
    EXPECT_EQ(result.Err.find('\x1b'), std::string::npos) << result.Err;
    // The escape character appears as the four characters \x1b, while the printable rest of the
    // sequence stays as it is.
    EXPECT_NE(result.Err.find("pondmark-cli: x.iso\\x1b[8m: its bytes changed"), std::string::npos) << result.Err;
    // The missing file takes another way to standard error, through the system error with the name
    // in quotes, and must be escaped there too.
    EXPECT_NE(result.Err.find("gone\\x1b[2K\""), std::string::npos) << result.Err;
}

// 2,000 folders of 10 characters: names of about 22 kB, five times what the system opens at once.
TEST(SavedListTest, EveryListOfATreeDeeperThanAnyPathChecksBack) {
    TempFolder folder;
    const fs::path tree = folder.Path() / "tree";
    fs::create_directory(tree);
    const std::vector<std::string> files = MakeDeepTree(tree, 2000, 10);
    // 2000 folders of 10 characters and a slash each make 22000 already; the tree's own path and
    // the file's name come on top. Should the tree turn out shallower, the test would prove
    // nothing, so it stops here.
    ASSERT_GT(files.back().size(), 22000u);
    // The empty string stands for no option and so for a list of whole names; the second round
    // makes the list with --relative.
    for (const char* relative : {"", "--relative"}) {
        std::vector<std::string> arguments = {"files", "-a", "md5", tree.string()};
        if (*relative != '\0')
            arguments.insert(arguments.begin() + 1, relative);
        const Result made = RunCli(arguments);
        ASSERT_EQ(made.Status, 0) << made.Err;
        const fs::path list = folder.Write("list", made.Out);
        // The list lies beside the tree and not in it, so relative names need --root to be found;
        // whole names need nothing.
        const Result checked = *relative != '\0' ? RunCli({"check", "--root", tree.string(), list.string()})
                                                 : RunCli({"check", list.string()});
        // The messages may hold names of 22 kB each, so only their first 1000 characters are shown
        // on a failure.
        EXPECT_EQ(checked.Status, 0) << relative << ": " << checked.Err.substr(0, 1000);
        // One line for each of the 2000 files, so a file that was left out of the list without an
        // error is noticed here.
        EXPECT_EQ(std::count(checked.Out.begin(), checked.Out.end(), '\n'), 2000) << relative;
        // The deepest file holds "1999", whose MD5 md5sum gives so.
        const std::string deepest = *relative != '\0' ? files.back().substr(tree.string().size() + 1) : files.back();
        EXPECT_NE(made.Out.find("5EC829DEBE54B19A5F78D9A65B900A39  " + deepest + "\n"), std::string::npos) << relative;
        // The deepest file is listed last, since a folder's files come before its subfolders, and
        // check keeps the order of the list.
        EXPECT_TRUE(checked.Out.ends_with(deepest + ": OK\n")) << relative;
    }
}

} // namespace
} // namespace pondmark::test
