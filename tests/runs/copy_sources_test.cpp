// What a copy run reads: each source through the folder the listing found it in, at any depth,
// and nothing that took a file's or a folder's place after the listing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/process_setup.h"
#include "runs/copy_run_fixture.h"
#include "support/file_bytes.h"
#include "support/special_files.h"

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// The bytes of the file at `names` below `top`, each name opened in the folder before it: the
// path may be longer than the system opens at once.
std::string DeepFileBytes(const fs::path& top, const std::vector<std::string>& names) {
    int folder = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t i = 0; i + 1 < names.size() && folder >= 0; ++i) {
        const int below = openat(folder, names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(folder);
        folder = below;
    }
    const int file = folder >= 0 ? openat(folder, names.back().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (folder >= 0)
        close(folder);
    if (file < 0)
        throw std::runtime_error("no file " + names.back() + " " + std::to_string(names.size()) + " names deep");
    std::string bytes(64, '\0');
    const ssize_t got = read(file, bytes.data(), bytes.size());
    close(file);
    bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return bytes;
}

// The names of a path, without its leading separator.
std::vector<std::string> NamesIn(const std::string& path) {
    std::vector<std::string> names;
    for (const fs::path& name : fs::path(path).relative_path())
        names.push_back(name.string());
    return names;
}

// 2,000 folders deep, 6,000 bytes of path and more: deeper than any path the system opens at
// once, so every source and every copy is reached folder by folder.
TEST_F(CopyRunTest, ATreeDeeperThanTheLongestPathIsCopiedAndVerified) {
    platform::RaiseOpenFileLimit();
    const fs::path deep = source.Path() / "deep";
    fs::create_directory(deep);
    constexpr int kLevels = 2000;
    const std::vector<std::string> files = MakeDeepTree(deep, kLevels, 2);
    ASSERT_EQ(files.size(), std::size_t{kLevels});
    ASSERT_GT(files.back().size(), std::size_t{PATH_MAX});
    const TCopyRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.ErrorList.empty()) << Lines(outcome.ErrorList).front();
    EXPECT_EQ(outcome.Counters.Copied, kLevels + 3);
    EXPECT_EQ(outcome.Counters.Mismatches, 0);
    // Each level's file holds its level as text; the deepest holds "1999".
    for (const int level : {0, 999, kLevels - 1}) {
        std::vector<std::string> names = NamesIn(RunFolder() + files[static_cast<std::size_t>(level)]);
        names.erase(names.begin(), names.begin() + static_cast<long>(NamesIn(RunFolder()).size()));
        EXPECT_EQ(DeepFileBytes(RunFolder(), names), std::to_string(level)) << level;
    }
}

struct SwappedIn {
    const char* Case;
    // Puts something else in the place of `file`.
    void (*Swap)(const fs::path& file, const fs::path& elsewhere);
    const char* Kind; // as the error line names it
    bool NeedsRoot;
};

void SwapForFifo(const fs::path& file, const fs::path&) {
    fs::remove(file);
    MakeFifo(file);
}

void SwapForLinkToDevice(const fs::path& file, const fs::path&) {
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
}

void SwapForLinkToFile(const fs::path& file, const fs::path& elsewhere) {
    fs::remove(file);
    fs::create_symlink(elsewhere, file);
}

void SwapForFolder(const fs::path& file, const fs::path&) {
    fs::remove(file);
    fs::create_directory(file);
}

// The device /dev/zero is, made under the file's name.
void SwapForDevice(const fs::path& file, const fs::path&) {
    fs::remove(file);
    if (mknod(file.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0)
        throw std::runtime_error("mknod " + file.string());
}

class SwappedInTest : public CopyRunTest, public testing::WithParamInterface<SwappedIn> {};

// What takes a file's place between the listing and its copy is refused unread, with its kind
// named; the run neither waits for it nor reads it, and goes on with the other files.
TEST_P(SwappedInTest, IsRefusedUnreadAndTheRunGoesOn) {
    if (GetParam().NeedsRoot && geteuid() != 0)
        GTEST_SKIP() << "making a device needs root";
    TempFolder outside;
    const fs::path secret = outside.Write("secret", "not the source's");
    view.BeforeAnswer = [&] { GetParam().Swap(Src("sub/a.doc"), secret); };
    const TCopyRunOutcome outcome = Run();
    EXPECT_EQ(Lines(outcome.ErrorList), std::vector<std::string>{"Failed to read: " + Src("sub/a.doc") +
                                                                 " not a regular file (" + GetParam().Kind + ")"});
    EXPECT_EQ(outcome.Counters.CopyErrors, 1);
    EXPECT_EQ(outcome.Counters.Copied, 2);
    EXPECT_EQ(Column(grid, kCopySource), (std::vector<std::string>{Src("top.txt"), "", Src("sub/.hidden/empty.doc")}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Rebuilt("sub/a.doc"))));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SwappedInTest,
                         testing::Values(SwappedIn{"Fifo", SwapForFifo, "FIFO", false},
                                         SwappedIn{"LinkToADevice", SwapForLinkToDevice, "link", false},
                                         SwappedIn{"LinkToAFile", SwapForLinkToFile, "link", false},
                                         SwappedIn{"Folder", SwapForFolder, "folder", false},
                                         SwappedIn{"Device", SwapForDevice, "character device", true}),
                         [](const testing::TestParamInfo<SwappedIn>& info) { return std::string(info.param.Case); });

// A folder of the source replaced after the listing, by a link to another folder or by another
// folder of the same name, is not the folder listed: its files are refused, and nothing of the
// other folder is read.
TEST_F(CopyRunTest, AFolderReplacedAfterTheListingIsRefused) {
    for (const bool byLink : {true, false}) {
        TempFolder outside;
        outside.Write("a.doc", "outside's a.doc");
        fs::create_directory(outside.Path() / ".hidden");
        outside.Write(".hidden/empty.doc", "outside's");
        view.BeforeAnswer = [&] {
            fs::rename(source.Path() / "sub", source.Path() / "sub.moved");
            if (byLink)
                fs::create_directory_symlink(outside.Path(), source.Path() / "sub");
            else
                fs::copy(outside.Path(), source.Path() / "sub", fs::copy_options::recursive);
        };
        const TCopyRunOutcome outcome = Run();
        const std::string why = byLink ? "the folder " + Src("sub") + "/ became a link after the files were listed"
                                       : "the folder " + Src("sub") + "/ was replaced after the files were listed";
        EXPECT_EQ(Lines(outcome.ErrorList),
                  (std::vector<std::string>{"Failed to read: " + Src("sub/a.doc") + " " + why,
                                            "Failed to read: " + Src("sub/.hidden/empty.doc") + " " + why}))
            << byLink;
        EXPECT_EQ(FileBytes(Rebuilt("top.txt")), "top");
        fs::remove_all(destination.Path() / ("Pondmark_" + std::string(kStamp)));
        fs::remove_all(source.Path() / "sub");
        fs::rename(source.Path() / "sub.moved", source.Path() / "sub");
        grid = NewCopyGrid();
    }
}

} // namespace
} // namespace pondmark::test
