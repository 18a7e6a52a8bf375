/*
 * Checks that a record of counted files can be set against a later walk: which counted files the
 * walk missed, and which walked files were not counted. The order is fixed: Add for each counted
 * file, then Find for each walked one, then ForEachNotFound for what is left. Find changes the
 * record, since a file once found is no longer told as gone and cannot be found again. The
 * parameterised cases vary the order and content of the walk, while a separate test covers folders
 * that are passed over.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runs/files/counted_files.h"

namespace pondmark::test {
namespace {

using TFile = std::pair<std::string, std::string>; // folder, name

// One count and one walk over it. Walked may be in another order than Counted, but both result
// lists are compared in order: Gone follows the count, Uncounted follows the walk.
struct TWalkCase {
    const char* What;
    std::vector<TFile> Counted;
    std::vector<TFile> Walked;
    std::vector<TFile> Gone;      // in the order counted
    std::vector<TFile> Uncounted; // what the walk found that the count did not
};

// GoogleTest finds this by the argument's type and prints the case's description when a test
// fails, in place of the raw bytes of the struct.
void PrintTo(const TWalkCase& walk, std::ostream* out) {
    *out << walk.What;
}

class CountedFilesTest : public ::testing::TestWithParam<TWalkCase> {};

// Plays one case through in the order count, walk, report.
TEST_P(CountedFilesTest, TellsTheFilesCountedThatTheWalkDidNotFind) {
    const TWalkCase& walk = GetParam();
    TCountedFiles counted;
    for (const auto& [folder, name] : walk.Counted)
        counted.Add(folder, name);
    EXPECT_EQ(counted.Size(), walk.Counted.size());
    std::vector<TFile> uncounted;
    // A false answer means either a file that was not counted or one found before: walking y, y, x
    // over a count of x, y leaves the second y here.
    for (const auto& [folder, name] : walk.Walked)
        if (!counted.Find(folder, name))
            uncounted.emplace_back(folder, name);
    std::vector<TFile> gone;
    // This predicate passes over no folder, so every file not found is told.
    counted.ForEachNotFound(
        [](const std::string&) { return false; },
        [&](const std::string& folder, std::string_view name) { gone.emplace_back(folder, std::string(name)); });
    EXPECT_EQ(gone, walk.Gone);
    EXPECT_EQ(uncounted, walk.Uncounted);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, CountedFilesTest,
    ::testing::Values(TWalkCase{"same order",
                                {{"/a/", "x"}, {"/a/", "y"}, {"/a/b/", "x"}},
                                {{"/a/", "x"}, {"/a/", "y"}, {"/a/b/", "x"}},
                                {},
                                {}},
                      TWalkCase{"one gone in the middle",
                                {{"/a/", "x"}, {"/a/", "gone"}, {"/a/", "z"}, {"/a/b/", "x"}},
                                {{"/a/", "x"}, {"/a/", "z"}, {"/a/b/", "x"}},
                                {{"/a/", "gone"}},
                                {}},
                      TWalkCase{"a folder's files in another order",
                                {{"/a/", "1"}, {"/a/", "2"}, {"/a/", "3"}, {"/a/", "4"}, {"/a/c/", "1"}},
                                {{"/a/", "3"}, {"/a/", "1"}, {"/a/", "4"}, {"/a/c/", "1"}},
                                {{"/a/", "2"}},
                                {}},
                      // The same name in another folder is another file.
                      TWalkCase{"new files and a new folder",
                                {{"/a/", "x"}, {"/a/b/", "y"}},
                                {{"/a/", "new"}, {"/a/", "x"}, {"/a/n/", "x"}, {"/a/b/", "y"}, {"/a/b/", "x"}},
                                {},
                                {{"/a/", "new"}, {"/a/n/", "x"}, {"/a/b/", "x"}}},
                      TWalkCase{"a name counted in one folder found in a new one",
                                {{"/a/", "x"}, {"/a/", "y"}},
                                {{"/a/", "x"}, {"/a/n/", "y"}},
                                {{"/a/", "y"}},
                                {{"/a/n/", "y"}}},
                      TWalkCase{"folders in another order, one gone",
                                {{"/r/", "f"}, {"/r/1/", "f"}, {"/r/2/", "f"}, {"/r/3/", "f"}, {"/r/3/", "g"}},
                                {{"/r/", "f"}, {"/r/3/", "g"}, {"/r/3/", "f"}, {"/r/1/", "f"}},
                                {{"/r/2/", "f"}},
                                {}},
                      TWalkCase{"a file found twice counts once",
                                {{"/a/", "x"}, {"/a/", "y"}},
                                {{"/a/", "y"}, {"/a/", "y"}, {"/a/", "x"}},
                                {},
                                {{"/a/", "y"}}},
                      TWalkCase{"nothing walked", {{"/a/", "x"}, {"/b/", "y"}}, {}, {{"/a/", "x"}, {"/b/", "y"}}, {}}),
    [](const ::testing::TestParamInfo<TWalkCase>& info) {
        // GoogleTest takes no spaces or punctuation in test names, so "a folder's files in another
        // order" becomes "a_folder_s_files_in_another_order". A new description with other
        // punctuation needs its character added here, and two descriptions must not end up the
        // same.
        std::string name = info.param.What;
        for (char& c : name)
            if (c == ' ' || c == '\'' || c == ',')
                c = '_';
        return name;
    });

// Nothing is looked up here, so all four files count as not found and only the predicate keeps y
// and z back. The prefix ends in a slash, so it takes in the folder itself and those below it.
TEST(CountedFilesFolderTest, FilesOfFoldersPassedOverAreNotTold) {
    TCountedFiles counted;
    counted.Add("/a/", "x");
    counted.Add("/a/locked/", "y");
    counted.Add("/a/locked/deeper/", "z");
    counted.Add("/a/open/", "w");
    std::vector<std::string> gone;
    counted.ForEachNotFound(
        [](const std::string& folder) { return folder.starts_with("/a/locked/"); },
        [&](const std::string& folder, std::string_view name) { gone.push_back(folder + std::string(name)); });
    EXPECT_EQ(gone, (std::vector<std::string>{"/a/x", "/a/open/w"}));
}

} // namespace
} // namespace pondmark::test
