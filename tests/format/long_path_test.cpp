/*
 * Checks both directions of the Windows long-path prefixes: choosing one for a folder, and taking
 * it off again to show the path. Both work on the text alone, so the Windows rules are tested on
 * every system. Only the last test depends on the platform, through PrefixFolder.
 */
#include <gtest/gtest.h>

#include "format/long_path.h"
#include "platform/long_path_style.h"

namespace pondmark::test {
namespace {

struct Removal {
    std::string_view Path;
    std::string_view Prefix;
    std::string_view Shown;
};

class RemoveLongPathOverrideCharsTest : public testing::TestWithParam<Removal> {};

TEST_P(RemoveLongPathOverrideCharsTest, GivesThePathAsShown) {
    EXPECT_EQ(RemoveLongPathOverrideChars(GetParam().Path, GetParam().Prefix), GetParam().Shown);
}

// For a share the result is as if seven characters went and one backslash came in front:
// \\?\UNC\srv\s\f leaves \srv\s\f, shown as \\srv\s\f. That is why "ab" with this prefix gives a
// single backslash and not the empty text.
INSTANTIATE_TEST_SUITE_P(Paths, RemoveLongPathOverrideCharsTest,
                         testing::Values(Removal{R"(\\?\C:\x)", R"(\\?\)", R"(C:\x)"},
                                         Removal{R"(\\?\UNC\srv\s\f)", R"(\\?\UNC\)", R"(\\srv\s\f)"},
                                         Removal{R"(\\?\UNC\server\share\a.txt)", R"(\\?\UNC\)",
                                                 R"(\\server\share\a.txt)"},
                                         // The path is not checked: the first four characters go whatever they are.
                                         Removal{"abcdef", R"(\\?\)", "ef"},
                                         // Shorter than its prefix.
                                         Removal{"ab", R"(\\?\)", ""}, Removal{"ab", R"(\\?\UNC\)", "\\"},
                                         // Any other prefix gives the empty text.
                                         Removal{R"(\\?\C:\x)", "X", ""}, Removal{R"(\\?\C:\x)", R"(\\?)", ""},
                                         // Systems without prefixes build paths with the empty one: nothing to remove.
                                         Removal{"/home/user/a.txt", "", "/home/user/a.txt"}));

// Used is the prefix and the folder joined, the path in its long form.
struct Prefixing {
    std::string_view Folder;
    std::string_view Prefix;
    std::string_view Used;
};

class PrefixFolderForWindowsTest : public testing::TestWithParam<Prefixing> {};

TEST_P(PrefixFolderForWindowsTest, ChoosesThePrefixByTheFoldersText) {
    const TPrefixedFolder prefixed = PrefixFolderForWindows(std::string(GetParam().Folder));
    EXPECT_EQ(prefixed.Prefix, GetParam().Prefix);
    EXPECT_EQ(prefixed.Prefix + prefixed.Folder, GetParam().Used);
    // Taking the prefix off must give back the folder as it was typed, so the two functions have
    // to change together.
    EXPECT_EQ(RemoveLongPathOverrideChars(prefixed.Prefix + prefixed.Folder, prefixed.Prefix), GetParam().Folder);
}

// A share loses its two leading backslashes before the prefix is added, as the prefix already ends
// with one: \\server\share becomes server\share behind \\?\UNC\.
INSTANTIATE_TEST_SUITE_P(Folders, PrefixFolderForWindowsTest,
                         testing::Values(Prefixing{R"(C:\Data)", R"(\\?\)", R"(\\?\C:\Data)"},
                                         Prefixing{R"(\\server\share)", R"(\\?\UNC\)", R"(\\?\UNC\server\share)"}));

// POSIX uses the folder as it is; Windows by its rule.
TEST(PrefixFolderTest, ThisSystemPrefixesByItsOwnRule) {
    // An ordinary if, so both branches have to compile on each system though only one runs.
    if (platform::kUsesLongPathPrefixes) {
        const TPrefixedFolder prefixed = PrefixFolder(R"(C:\evidence\case 7)");
        EXPECT_EQ(prefixed.Prefix, R"(\\?\)");
        EXPECT_EQ(prefixed.Folder, R"(C:\evidence\case 7)");
    } else {
        // The doubled slash must survive: the folder is not normalised on the way.
        const TPrefixedFolder prefixed = PrefixFolder("/srv/evidence//case 7");
        EXPECT_EQ(prefixed.Prefix, "");
        EXPECT_EQ(prefixed.Folder, "/srv/evidence//case 7");
    }
}

} // namespace
} // namespace pondmark::test
