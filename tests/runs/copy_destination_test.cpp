// Where a copy run writes, and nowhere else: links planted where its folders and files go are
// never followed, what it makes is open to nobody the source is closed to, and a destination
// inside the source is refused; and what it reads and holds: each source is opened once, and no
// more files are held open than the process may hold.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "runs/copy/copy_destination.h"
#include "runs/copy_run_fixture.h"
#include "support/file_bytes.h"

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// Every file below `folder` and its bytes, in the order of their paths.
std::vector<std::pair<std::string, std::string>> Contents(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(entry.path().lexically_relative(folder).string(), FileBytes(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

mode_t PermissionsOf(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

struct PlantedLink {
    const char* Case;
    // Where the link to the folder outside is planted, below the destination; in the sources'
    // terms, "run" standing for the run folder and "run/SRC" for the source's path below it.
    std::string At;
    // Planted once the copy of sub/a.doc is written, with the folder that was there moved away.
    bool WhileRunning;
    // The source files the run must report as not copied.
    std::vector<std::string> Failed;
};

class PlantedLinkTest : public CopyRunTest, public testing::WithParamInterface<PlantedLink> {
protected:
    fs::path Planted() const {
        std::string at = GetParam().At;
        at.replace(0, 3, RunFolder());
        if (const std::size_t src = at.find("/SRC"); src != std::string::npos)
            at.replace(src, 4, source.Path().string());
        return at;
    }
    TempFolder outside;
};

TEST_P(PlantedLinkTest, LeavesWhatTheLinkLeadsToUnchanged) {
    outside.Write("a.doc", "outside's a.doc");
    outside.Write("top.txt", "outside's top.txt");
    fs::create_directory(outside.Path() / ".hidden");
    outside.Write(".hidden/empty.doc", "outside's empty.doc");
    const auto before = Contents(outside.Path());
    const fs::path link = Planted();
    if (GetParam().WhileRunning) {
        copyWritten = [&](const std::string& copy) {
            if (copy.ends_with("/a.doc")) {
                fs::rename(link, link.string() + ".moved");
                fs::create_directory_symlink(outside.Path(), link);
            }
        };
    } else {
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(outside.Path(), link);
    }
    const TCopyRunOutcome outcome = Run(TCopyRunMode::CopyAndVerify, 1);

    EXPECT_EQ(Contents(outside.Path()), before);
    std::vector<std::string> failed;
    for (const std::string& line : outcome.ErrorList)
        if (line.starts_with("Failed to copy: "))
            failed.push_back(line);
    const std::vector<std::string>& expected = GetParam().Failed;
    ASSERT_EQ(failed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(failed[i].starts_with("Failed to copy: " + Src(expected[i]) + " ")) << failed[i];
    EXPECT_EQ(outcome.Counters.CopyErrors, static_cast<int>(expected.size()));
    for (const std::string& problem : view.Problems)
        EXPECT_NE(problem.find(" is a link, which a copy never follows"), std::string::npos) << problem;
    const bool topCopied = std::find(expected.begin(), expected.end(), "top.txt") == expected.end();
    EXPECT_EQ(grid.RowCount() > 1 && grid.Cell(kCopySourceHash, 1) == kTopSha1, topCopied);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlantedLinkTest,
    testing::Values(PlantedLink{"RunFolder", "run", false, {"top.txt", "sub/a.doc", "sub/.hidden/empty.doc"}},
                    PlantedLink{"SourceFolder", "run/SRC", false, {"top.txt", "sub/a.doc", "sub/.hidden/empty.doc"}},
                    PlantedLink{"Subfolder", "run/SRC/sub", false, {"sub/a.doc", "sub/.hidden/empty.doc"}},
                    PlantedLink{"Deepest", "run/SRC/sub/.hidden", false, {"sub/.hidden/empty.doc"}},
                    PlantedLink{"SwappedMidRun", "run/SRC/sub", true, {"sub/.hidden/empty.doc"}}),
    [](const testing::TestParamInfo<PlantedLink>& info) { return std::string(info.param.Case); });

// A link where rebuild mode replaces a file is replaced itself, as the file would be.
TEST_F(CopyRunTest, ALinkAtACopysNameIsReplacedAndWhatItLeadsToKept) {
    TempFolder outside;
    const fs::path target = outside.Write("top.txt", "outside's top.txt");
    fs::create_directories(fs::path(Rebuilt("top.txt")).parent_path());
    fs::create_symlink(target, Rebuilt("top.txt"));
    const TCopyRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.ErrorList.empty());
    EXPECT_FALSE(fs::is_symlink(Rebuilt("top.txt")));
    EXPECT_EQ(FileBytes(Rebuilt("top.txt")), "top");
    EXPECT_EQ(FileBytes(target), "outside's top.txt");
}

// Copies and the folders made for them are open to nobody the source's are closed to; the run
// folder stands for the source folder.
TEST_F(CopyRunTest, CopiesAndTheirFoldersAreNoMoreOpenThanTheSource) {
    const mode_t mask = umask(022);
    umask(mask);
    fs::permissions(source.Path(), static_cast<fs::perms>(0750));
    fs::permissions(source.Path() / "sub", static_cast<fs::perms>(0700));
    fs::permissions(source.Path() / "sub" / ".hidden", static_cast<fs::perms>(0755));
    fs::permissions(source.Path() / "top.txt", static_cast<fs::perms>(0640));
    fs::permissions(source.Path() / "sub" / "a.doc", static_cast<fs::perms>(0600));
    fs::permissions(source.Path() / "sub" / ".hidden" / "empty.doc", static_cast<fs::perms>(0644));
    const TCopyRunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ErrorList.empty()) << Lines(outcome.ErrorList).front();
    EXPECT_EQ(PermissionsOf(RunFolder()), 0750 & ~mask);
    EXPECT_EQ(PermissionsOf(Rebuilt("")), 0750 & ~mask);
    EXPECT_EQ(PermissionsOf(Rebuilt("sub")), 0700 & ~mask);
    EXPECT_EQ(PermissionsOf(Rebuilt("sub/.hidden")), 0755 & ~mask);
    EXPECT_EQ(PermissionsOf(Rebuilt("top.txt")), 0640 & ~mask);
    EXPECT_EQ(PermissionsOf(Rebuilt("sub/a.doc")), 0600 & ~mask);
    EXPECT_EQ(PermissionsOf(Rebuilt("sub/.hidden/empty.doc")), 0644 & ~mask);
    EXPECT_EQ(outcome.LogPermissions, 0640 & ~mask);
}

struct Destination {
    const char* Case;
    std::string Path; // "SRC" stands for the source folder
    bool Refused;
};

class DestinationRefusalTest : public testing::TestWithParam<Destination> {};

TEST_P(DestinationRefusalTest, RefusesOnlyTheSourceAndWhatIsInsideIt) {
    TempFolder top;
    const fs::path source = top.Path() / "src";
    fs::create_directories(source / "sub");
    fs::create_directory(top.Path() / "srcs");
    fs::create_directory_symlink(source, top.Path() / "link");
    std::string destination = GetParam().Path;
    if (destination.starts_with("TOP"))
        destination.replace(0, 3, top.Path().string());
    const std::string refusal = DestinationRefusal(source.string(), destination);
    EXPECT_EQ(!refusal.empty(), GetParam().Refused) << refusal;
    if (GetParam().Refused && !destination.empty()) {
        EXPECT_EQ(refusal, "The destination \"" + destination + "\" is the source \"" + source.string() +
                               "\" or lies inside it: every copy would be copied again by the next run");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, DestinationRefusalTest,
                         testing::Values(Destination{"Empty", "", true}, Destination{"TheSource", "TOP/src", true},
                                         Destination{"ASubfolder", "TOP/src/sub", true},
                                         Destination{"NotYetThere", "TOP/src/new/deeper", true},
                                         Destination{"ThroughALink", "TOP/link/sub", true},
                                         Destination{"Dotted", "TOP/srcs/../src/sub", true},
                                         Destination{"ItsParent", "TOP", false},
                                         Destination{"ANameThatBeginsAlike", "TOP/srcs", false},
                                         Destination{"Elsewhere", "TOP/srcs/new", false}),
                         [](const testing::TestParamInfo<Destination>& info) { return std::string(info.param.Case); });

// The number of times `file` is opened while `run` runs.
template <typename Run> int OpensOf(const std::string& file, const Run& run) {
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, file.c_str(), IN_OPEN) < 0)
        throw std::runtime_error("cannot watch " + file);
    run();
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    close(watch);
    return opens;
}

// A source is opened once: its length, its dates, its digest and its copy all come from that.
TEST_F(CopyRunTest, EachSourceIsOpenedOnce) {
    TCopyRunOutcome outcome;
    EXPECT_EQ(OpensOf(Src("sub/a.doc"), [&] { outcome = Run(); }), 1);
    EXPECT_EQ(outcome.Counters.Copied, 3);
    EXPECT_TRUE(outcome.ErrorList.empty());
}

// Copies wait open, with their folders, for their batch's flush: a process that may hold few
// files open gets smaller batches, and still copies every file.
TEST_F(CopyRunTest, FewOpenFilesAllowedStillCopyEveryFile) {
    fs::create_directory(source.Path() / "many");
    for (int i = 0; i < 600; ++i)
        source.Write("many/" + std::to_string(i), std::to_string(i));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit few = before;
    few.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const TCopyRunOutcome outcome = Run();
    setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_TRUE(outcome.ErrorList.empty()) << Lines(outcome.ErrorList).front();
    EXPECT_EQ(outcome.Counters.Copied, 603);
    EXPECT_EQ(outcome.Counters.CopyErrors, 0);
}

} // namespace
} // namespace pondmark::test
