// Where copies go, in both path styles: the Windows rules are kept as text, and on this system
// a name keeps everything it holds.
#include <gtest/gtest.h>

#include <set>

#include "format/copy_paths.h"

namespace pondmark::test {
namespace {

struct DestinationCase {
    TPathStyle Style;
    std::string_view Destination;
    std::string_view Source; // as the search found it, without a prefix
    bool Flat;
    bool UncMode;
    std::string_view Copy;
};

class CopyDestinationTest : public testing::TestWithParam<DestinationCase> {};

TEST_P(CopyDestinationTest, CopyLandsWhereTheRuleSays) {
    const DestinationCase& c = GetParam();
    const std::string run = RunFolderOf(c.Destination, "26-12-20_090507", c.Style);
    const std::string source = TidyPath(c.Source, c.Style);
    const std::string folder = DestinationFolderOf(run, source, c.Flat, c.UncMode, c.Style);
    EXPECT_EQ(WithSeparator(folder, c.Style) + NameOf(source, c.Style), c.Copy);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CopyDestinationTest,
    testing::Values(DestinationCase{kWindowsPathStyle, R"(D:\Backup)", R"(C:\Data\Projects\a.txt)", false, false,
                                    R"(D:\Backup\Pondmark_26-12-20_090507\Data\Projects\a.txt)"},
                    DestinationCase{kWindowsPathStyle, R"(D:\Backup\)", R"(C:\Data\Projects\a.txt)", false, false,
                                    R"(D:\Backup\Pondmark_26-12-20_090507\Data\Projects\a.txt)"},
                    // A file in the drive's root lands in the run folder itself.
                    DestinationCase{kWindowsPathStyle, R"(D:\Backup)", R"(C:\a.txt)", false, false,
                                    R"(D:\Backup\Pondmark_26-12-20_090507\a.txt)"},
                    DestinationCase{kWindowsPathStyle, R"(D:\Backup)", R"(\\srv\share\x\a.txt)", false, true,
                                    R"(D:\Backup\Pondmark_26-12-20_090507\srv\share\x\a.txt)"},
                    DestinationCase{kWindowsPathStyle, R"(D:\Backup)", R"(C:\Data\Projects\a.txt)", true, false,
                                    R"(D:\Backup\Pondmark_26-12-20_090507\a.txt)"},
                    // Slashes, doubled separators, "." and ".." and blanks at the ends are tidied away.
                    DestinationCase{kWindowsPathStyle, R"(D:\Backup)", R"( C:/Data//x\.\..\a.txt )", false, false,
                                    R"(D:\Backup\Pondmark_26-12-20_090507\Data\a.txt)"},
                    // No destination: the root of the working folder's drive.
                    DestinationCase{kWindowsPathStyle, "", R"(C:\Data\a.txt)", false, false,
                                    R"(\Pondmark_26-12-20_090507\Data\a.txt)"}));

INSTANTIATE_TEST_SUITE_P(
    Posix, CopyDestinationTest,
    testing::Values(DestinationCase{kPosixPathStyle, "/backup", "/data/projects/a.txt", false, false,
                                    "/backup/Pondmark_26-12-20_090507/data/projects/a.txt"},
                    DestinationCase{kPosixPathStyle, "/backup/", "/a.txt", false, false,
                                    "/backup/Pondmark_26-12-20_090507/a.txt"},
                    DestinationCase{kPosixPathStyle, "/backup", "/data/projects/a.txt", true, false,
                                    "/backup/Pondmark_26-12-20_090507/a.txt"},
                    // A name may hold a drive's letter and colon, blanks and backslashes: all stay.
                    DestinationCase{kPosixPathStyle, "/backup", "/data/C:/x\\y/ a.txt ", false, false,
                                    "/backup/Pondmark_26-12-20_090507/data/C:/x\\y/ a.txt "},
                    // Typed paths are no shares: nothing of them is dropped.
                    DestinationCase{kPosixPathStyle, "/backup", "/srv/share/a.txt", false, true,
                                    "/backup/Pondmark_26-12-20_090507/srv/share/a.txt"},
                    DestinationCase{kPosixPathStyle, "/backup", "//data/./x/../a.txt", false, false,
                                    "/backup/Pondmark_26-12-20_090507/data/a.txt"}));

struct FlatCase {
    TPathStyle Style;
    std::string_view Folder;
};

class FlatNamesTest : public testing::TestWithParam<FlatCase> {};

// Three files of one name, with a _DuplicatedName1 there before the run, then a file of
// another name that is there too: nothing is ever taken twice, and the count goes on.
TEST_P(FlatNamesTest, DuplicatesCountOnPastEveryNameTaken) {
    const std::string folder = WithSeparator(GetParam().Folder, GetParam().Style);
    std::set<std::string> taken = {folder + "a.txt_DuplicatedName1", folder + "b.txt"};
    int duplicates = 0;
    std::vector<std::string> given;
    for (const char* name : {"a.txt", "a.txt", "a.txt", "b.txt"}) {
        given.push_back(
            FreeFlatPath(folder + name, duplicates, [&](const std::string& path) { return taken.contains(path); }));
        taken.insert(given.back());
    }
    EXPECT_EQ(given, (std::vector<std::string>{folder + "a.txt", folder + "a.txt_DuplicatedName2",
                                               folder + "a.txt_DuplicatedName3", folder + "b.txt_DuplicatedName4"}));
    EXPECT_EQ(duplicates, 4);
}

INSTANTIATE_TEST_SUITE_P(BothStyles, FlatNamesTest,
                         testing::Values(FlatCase{kWindowsPathStyle, R"(D:\Backup\Pondmark_26-12-20_090507)"},
                                         FlatCase{kPosixPathStyle, "/backup/Pondmark_26-12-20_090507"}));

TEST(WithoutDriveLettersTest, RemovesEachLettersFirstDriveFromTheFourthCharacterOn) {
    EXPECT_EQ(WithoutDriveLetters(R"(D:\B\Pondmark_xC:\Data\)"), R"(D:\B\Pondmark_x\Data\)");
    // The destination's own drive, in characters 1 and 2, is never touched.
    EXPECT_EQ(WithoutDriveLetters(R"(C:\B\Pondmark_xC:\Data\)"), R"(C:\B\Pondmark_x\Data\)");
    // Only the first of each letter, and lower case is no drive.
    EXPECT_EQ(WithoutDriveLetters(R"(D:\xE:\E:\c:\)"), R"(D:\x\E:\c:\)");
}

struct DriveCase {
    std::string_view Path;
    std::string_view Drive;
    bool Unc;
};

struct TidyCase {
    std::string_view Path;
    std::string_view Tidy;
};

class WindowsTidyPathTest : public testing::TestWithParam<TidyCase> {};

TEST_P(WindowsTidyPathTest, IsTidyAgainAsItIs) {
    const std::string tidy = TidyPath(GetParam().Path, kWindowsPathStyle);
    EXPECT_EQ(tidy, GetParam().Tidy);
    EXPECT_EQ(TidyPath(tidy, kWindowsPathStyle), tidy);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WindowsTidyPathTest,
    testing::Values(TidyCase{R"( C:/Data//x\.\..\a.txt )", R"(C:\Data\a.txt)"},
                    // Blanks that the names taken away leave at an end go too.
                    TidyCase{R"(a\ \)", "a"}, TidyCase{R"(..\ a)", "a"},
                    // A name that reads as a drive once the names before it have gone is the drive.
                    TidyCase{R"(x\..\C:..\y)", "C:y"},
                    // Only a letter names a drive, so ".." climbs to the root.
                    TidyCase{R"(\:..\..\y)", R"(\y)"}));

class DrivePartTest : public testing::TestWithParam<DriveCase> {};

TEST_P(DrivePartTest, NamesTheDriveOfAWindowsPath) {
    EXPECT_EQ(DrivePartOf(GetParam().Path), GetParam().Drive);
    EXPECT_EQ(IsUncDrive(DrivePartOf(GetParam().Path)), GetParam().Unc);
}

INSTANTIATE_TEST_SUITE_P(Paths, DrivePartTest,
                         testing::Values(DriveCase{R"(C:\Data\x)", "C:", false}, DriveCase{"C:", "C:", false},
                                         DriveCase{R"(\\srv\share\x\y)", R"(\\srv\share)", true},
                                         DriveCase{R"(\\srv\share)", R"(\\srv\share)", true},
                                         DriveCase{R"(\Data\x)", "", false}, DriveCase{"/data/x", "", false},
                                         // Only a letter names a drive.
                                         DriveCase{R"(\:x)", "", false}, DriveCase{R"(1:\x)", "", false}));

TEST(ParentPathTest, EndsAtTheLastSeparatorOrDriveColon) {
    EXPECT_EQ(ParentPathOf(R"(C:\a\b)", kWindowsPathStyle), R"(C:\a\)");
    EXPECT_EQ(ParentPathOf("C:", kWindowsPathStyle), "C:");
    EXPECT_EQ(ParentPathOf("/a/b", kPosixPathStyle), "/a/");
    // On this system a colon is part of a name.
    EXPECT_EQ(ParentPathOf("/a/C:", kPosixPathStyle), "/a/");
    EXPECT_EQ(ParentPathOf("a", kPosixPathStyle), "");
}

TEST(ErrorLogPathTest, GoesIntoTheChosenDestination) {
    EXPECT_EQ(ErrorLogPathOf(R"(D:\Backup)", kWindowsPathStyle), R"(D:\Backup\PondmarkErrorsLog.txt)");
    EXPECT_EQ(ErrorLogPathOf("D:/Backup/", kWindowsPathStyle), "D:/Backup/PondmarkErrorsLog.txt");
    EXPECT_EQ(ErrorLogPathOf("", kWindowsPathStyle), R"(\PondmarkErrorsLog.txt)");
    EXPECT_EQ(ErrorLogPathOf("/backup", kPosixPathStyle), "/backup/PondmarkErrorsLog.txt");
}

} // namespace
} // namespace pondmark::test
