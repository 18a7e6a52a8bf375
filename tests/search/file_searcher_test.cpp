#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/path_separator.h"
#include "platform/path_text.h"
#include "search/file_searcher.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// The walker's paths are the program's text of them.
std::string Bytes(const fs::path& path) {
    return platform::TextOfPath(path);
}

// A tree of folders and files below a temporary folder; names use "/" and are relative to it.
class Tree {
public:
    Tree(const std::vector<std::string>& folders, const std::vector<std::string>& files) {
        for (const std::string& folder : folders)
            fs::create_directories(temp_.Path() / folder);
        for (const std::string& file : files)
            temp_.Write(file, "data of " + file);
    }

    const fs::path& Path() const { return temp_.Path(); }
    std::string Root() const { return Bytes(temp_.Path()); }
    // The walker's Path() for the root folder.
    std::string Prefix() const { return Root() + platform::kPathSeparator; }

    void Write(const std::string& name, std::string_view bytes) const { temp_.Write(name, bytes); }

    void Link(const std::string& name, const std::string& target) const {
        fs::create_symlink(target, temp_.Path() / name);
    }

    // The full names relative to the root, with "/" between names, sorted: for checks that are
    // not about the order.
    std::vector<std::string> Relative(std::vector<std::string> fullNames) const {
        for (std::string& name : fullNames) {
            EXPECT_TRUE(name.starts_with(Prefix())) << name;
            name.erase(0, Prefix().size());
            std::replace(name.begin(), name.end(), platform::kPathSeparator, '/');
        }
        std::sort(fullNames.begin(), fullNames.end());
        return fullNames;
    }

private:
    TempFolder temp_;
};

// Every handler call of a search, as "file ", "found " or "enter " and the record's FullName().
// A walk that would never end is stopped after far more calls than any fixture here gives, so
// that it fails instead of hanging.
class EventRecorder {
public:
    explicit EventRecorder(TFileSearcher& searcher) : searcher_(searcher) {
        searcher.OnFileFound = [this](TFileIterator& f) { Add("file ", f); };
        searcher.OnDirectoryFound = [this](TFileIterator& f) { Add("found ", f); };
        searcher.OnDirectoryEnter = [this](TFileIterator& f) { Add("enter ", f); };
    }

    std::vector<std::string> Events;

private:
    void Add(const char* kind, const TFileIterator& f) {
        Events.push_back(kind + f.FullName());
        if (Events.size() >= 1000)
            searcher_.Stop();
    }

    TFileSearcher& searcher_;
};

// The events a walk of a tree without links gives, in the order the file system lists each
// folder (directory_iterator reads the folder as the walker does): all entries of a folder,
// then each subfolder entered and walked whole in turn.
void AddExpectedEvents(const fs::path& folder, const std::string& shown, bool enterHidden,
                       std::vector<std::string>& events) {
    const std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    for (const fs::directory_entry& entry : entries)
        events.push_back((entry.is_directory() ? "found " : "file ") + shown + Bytes(entry.path().filename()));
    for (const fs::directory_entry& entry : entries) {
        const std::string name = Bytes(entry.path().filename());
        if (entry.is_directory() && (enterHidden || name[0] != '.')) {
            events.push_back("enter " + shown + name);
            AddExpectedEvents(entry.path(), shown + name + "/", enterHidden, events);
        }
    }
}

std::vector<std::string> FilesOf(const std::vector<std::string>& events) {
    std::vector<std::string> files;
    for (const std::string& event : events) {
        if (event.starts_with("file "))
            files.push_back(event.substr(5));
    }
    return files;
}

TEST(FileSearcherTest, WalksTheFilesOfAFolderBeforeItsSubfoldersDepthFirst) {
    const Tree tree({"s1/s11", "s2", "s3", "s1/s12"},
                    {"a.txt", "b.txt", "z.txt", "m", "s1/c.txt", "s1/c2.txt", "s1/s11/d.txt", "s1/s12/q", "s2/e.txt"});
    TFileSearcher searcher;
    EventRecorder recorder(searcher);
    searcher.Search(tree.Root(), "", true);

    std::vector<std::string> expected;
    AddExpectedEvents(tree.Path(), tree.Prefix(), false, expected);
    EXPECT_EQ(recorder.Events, expected);
    EXPECT_EQ(FindAllFiles(tree.Root(), "", true), FilesOf(expected));

    // Whatever the listing order: the root's own files come first, and each subfolder's files
    // form one run.
    std::vector<std::string> runs;
    for (const std::string& name : FindAllFiles(tree.Root(), "", true)) {
        const std::string rest = name.substr(tree.Prefix().size());
        const std::string top = rest.substr(0, rest.find('/') == std::string::npos ? 0 : rest.find('/'));
        if (runs.empty() || runs.back() != top)
            runs.push_back(top);
    }
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs.front(), "");
}

TEST(FileSearcherTest, WithoutRecursionFindsTheRootsFilesAndEntersNoFolder) {
    const Tree tree({"sub"}, {"a", "sub/b"});
    TFileSearcher searcher;
    EventRecorder recorder(searcher);
    searcher.Search(tree.Root(), "", false);

    const std::vector<std::string> expected{"file " + tree.Prefix() + "a", "found " + tree.Prefix() + "sub"};
    std::vector<std::string> events = recorder.Events;
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, expected);
    EXPECT_EQ(FindAllFilesEnhanced(tree.Root(), "", false), std::vector<std::string>{tree.Prefix() + "a"});
}

struct TreeCase {
    const char* What;
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
};

void PrintTo(const TreeCase& c, std::ostream* out) {
    *out << c.What;
}

class FileSearcherTreeTest : public testing::TestWithParam<TreeCase> {};

TEST_P(FileSearcherTreeTest, FindsExactlyTheFilesOfTheTree) {
    const Tree tree(GetParam().Folders, GetParam().Files);
    std::vector<std::string> expected = GetParam().Files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tree.Relative(FindAllFiles(tree.Root(), "", true)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, FileSearcherTreeTest,
    testing::Values(TreeCase{"empty root", {}, {}}, TreeCase{"only empty subfolders", {"s1", "s2/s3/s4"}, {}},
                    TreeCase{"files only in subfolders", {"s1", "s2/s3"}, {"s1/x", "s2/s3/y", "s2/s3/z"}},
                    TreeCase{"a deep chain", {"d1/d2/d3/d4/d5"}, {"d1/d2/d3/d4/d5/deep", "d1/top"}}));

struct FilterCase {
    unsigned FileAttribute;
    unsigned DirectoryAttribute;
    std::vector<std::string> Found;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << "files " << c.FileAttribute << ", folders " << c.DirectoryAttribute;
}

class FileSearcherFilterTest : public testing::TestWithParam<FilterCase> {};

// A hidden file, a hidden folder, and a hidden file in a plain folder.
const std::vector<std::string> kHiddenFolders{".hid", "vis"};
const std::vector<std::string> kHiddenFiles{".dotfile", ".hid/h.txt", ".hid/.inner", "vis/v.txt", "vis/.v"};

TEST_P(FileSearcherFilterTest, HoldsBackTheEntriesWhoseBitsTheFilterLacks) {
    const Tree tree(kHiddenFolders, kHiddenFiles);
    std::vector<std::string> found;
    TListFileSearcher searcher(found);
    searcher.FileAttribute = GetParam().FileAttribute;
    searcher.DirectoryAttribute = GetParam().DirectoryAttribute;
    searcher.Search(tree.Root(), "", true);
    EXPECT_EQ(tree.Relative(found), GetParam().Found);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileSearcherFilterTest,
    testing::Values(
        FilterCase{faAnyFile, faDirectory, {".dotfile", "vis/.v", "vis/v.txt"}},
        FilterCase{faAnyFile, faDirectory | faHidden, {".dotfile", ".hid/.inner", ".hid/h.txt", "vis/.v", "vis/v.txt"}},
        FilterCase{faAnyFile, faAnyFile, {".dotfile", ".hid/.inner", ".hid/h.txt", "vis/.v", "vis/v.txt"}},
        // Without the directory bit no folder is entered.
        FilterCase{faAnyFile, faHidden, {".dotfile"}},
        FilterCase{faAnyFile & ~faHidden, faDirectory | faHidden, {".hid/h.txt", "vis/v.txt"}}));

TEST(FileSearcherTest, FindAllFilesEnhancedEntersHiddenFoldersAndFindAllFilesDoesNot) {
    const Tree tree(kHiddenFolders, kHiddenFiles);
    EXPECT_EQ(tree.Relative(FindAllFilesEnhanced(tree.Root(), "", true)),
              (std::vector<std::string>{".dotfile", ".hid/.inner", ".hid/h.txt", "vis/.v", "vis/v.txt"}));
    EXPECT_EQ(tree.Relative(FindAllFiles(tree.Root(), "", true)),
              (std::vector<std::string>{".dotfile", "vis/.v", "vis/v.txt"}));
}

struct MaskWalkCase {
    std::string MaskText;
    std::vector<std::string> Found;
};

void PrintTo(const MaskWalkCase& c, std::ostream* out) {
    *out << '"' << c.MaskText << '"';
}

class FileSearcherMaskTest : public testing::TestWithParam<MaskWalkCase> {};

TEST_P(FileSearcherMaskTest, FindsTheFilesWhoseNamesMatchInEveryFolder) {
    // The folder's name matches none of the masks; it is entered all the same.
    const Tree tree({"docs"}, {"Report.PDF", "a.docx", "a.doc.bak", "a.doc", "README", "docs/b.pdf"});
    EXPECT_EQ(tree.Relative(FindAllFiles(tree.Root(), GetParam().MaskText, true)), GetParam().Found);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, FileSearcherMaskTest,
    testing::Values(MaskWalkCase{"*.doc;*.docx;*.xls;*.xlsx;*.pdf;", {"Report.PDF", "a.doc", "a.docx", "docs/b.pdf"}},
                    MaskWalkCase{"*.doc; *.pdf", {"a.doc"}},
                    MaskWalkCase{"", {"README", "Report.PDF", "a.doc", "a.doc.bak", "a.docx", "docs/b.pdf"}},
                    MaskWalkCase{"*.*", {"README", "Report.PDF", "a.doc", "a.doc.bak", "a.docx", "docs/b.pdf"}},
                    MaskWalkCase{"?.pdf", {"docs/b.pdf"}}, MaskWalkCase{"*.PDF", {"Report.PDF", "docs/b.pdf"}}));

TEST(FileSearcherTest, TheRecordNamesTheFolderListedTheEntryAndItsSize) {
    const Tree tree({"sub"}, {});
    tree.Write("sub/f.bin", "12345");
    tree.Write("sub/empty", "");

    struct Record {
        std::string Path, FileName, FullName;
        std::int64_t Size;
    };
    std::map<std::string, Record> records;
    TFileSearcher searcher;
    const auto keep = [&records](const char* kind) {
        return [&records, kind](TFileIterator& f) {
            records[kind + (" " + f.FileName())] = {f.Path(), f.FileName(), f.FullName(), f.Size()};
        };
    };
    searcher.OnFileFound = keep("file");
    searcher.OnDirectoryFound = keep("found");
    searcher.OnDirectoryEnter = keep("enter");
    searcher.Search(tree.Root(), "", true);

    const std::string sub = tree.Prefix() + "sub/";
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records["file f.bin"].Path, sub);
    EXPECT_EQ(records["file f.bin"].FileName, "f.bin");
    EXPECT_EQ(records["file f.bin"].FullName, sub + "f.bin");
    EXPECT_EQ(records["file f.bin"].Size, 5);
    EXPECT_EQ(records["file empty"].FullName, sub + "empty");
    EXPECT_EQ(records["file empty"].Size, 0);
    // A folder's record is made while its parent is listed.
    for (const char* kind : {"found sub", "enter sub"}) {
        EXPECT_EQ(records[kind].Path, tree.Prefix()) << kind;
        EXPECT_EQ(records[kind].FullName, tree.Prefix() + "sub") << kind;
    }
}

// A walk that does not describe its entries finds the same files, of the same kinds and
// identities; their sizes are unknown, and a file's location does not pass one on, so that its
// digest is that of its bytes (not the zero-byte text a size of 0 would give).
TEST(FileSearcherTest, AWalkWithoutDescriptionsFindsTheSameFilesAndPassesOnNoSizes) {
    const Tree tree({"sub"}, {});
    tree.Write("sub/f.bin", "12345");
    MakeFifo(tree.Path() / "pipe");
    fs::create_symlink("sub/f.bin", tree.Path() / "link");

    struct Found {
        platform::TFileKind Kind;
        platform::FileIdentity Identity;
        std::int64_t Size;
        std::optional<platform::TFileFacts> Listed;
    };
    const auto walk = [&](bool describe) {
        std::map<std::string, Found> found;
        TFileSearcher searcher;
        searcher.DescribeEntries = describe;
        searcher.OnFileFound = [&found](TFileIterator& f) {
            found[f.FullName()] = {f.Kind(), f.Identity(), f.Size(), f.Location().ListedFacts()};
        };
        searcher.Search(tree.Root(), "", true);
        return found;
    };
    const auto described = walk(true), bare = walk(false);
    ASSERT_EQ(bare.size(), 3u);
    for (const auto& [name, file] : described) {
        ASSERT_TRUE(bare.contains(name)) << name;
        EXPECT_EQ(bare.at(name).Kind, file.Kind) << name;
        EXPECT_EQ(bare.at(name).Identity, file.Identity) << name;
    }
    const std::string fileName = tree.Prefix() + "sub/f.bin";
    EXPECT_EQ(described.at(fileName).Size, 5);
    EXPECT_TRUE(described.at(fileName).Listed.has_value());
    EXPECT_EQ(bare.at(fileName).Size, 0);
    EXPECT_FALSE(bare.at(fileName).Listed.has_value());
    // A link is looked up all the same: it is described by what it leads to.
    EXPECT_EQ(bare.at(tree.Prefix() + "link").Size, 5);
}

TEST(FileSearcherTest, TheRootIsMadeAbsoluteWithOneSeparatorAtItsEnd) {
    const Tree tree({"sub"}, {"f.txt", "sub/g.txt"});
    const std::string cwd = Bytes(fs::current_path());
    const std::string relative = Bytes(fs::relative(tree.Path(), fs::current_path()));
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative.front(), '/');
    // The root as given, separators at its end and "." folders removed; a relative root put after
    // the current folder as it is, "..", links and all.
    const std::vector<std::pair<std::string, std::string>> roots{
        {tree.Root(), tree.Prefix()},
        {tree.Root() + "/", tree.Prefix()},
        {tree.Root() + "///", tree.Prefix()},
        {tree.Root() + "/.", tree.Prefix()},
        {tree.Root() + "/././", tree.Prefix()},
        {relative, (cwd == "/" ? "/" : cwd + "/") + relative + "/"},
        {relative + "/", (cwd == "/" ? "/" : cwd + "/") + relative + "/"},
        {"./" + relative + "/.", (cwd == "/" ? "/" : cwd + "/") + relative + "/"},
    };
    for (const auto& [root, path] : roots) {
        SCOPED_TRACE(root);
        std::vector<std::string> found = FindAllFiles(root, "", true);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{path + "f.txt", path + "sub/g.txt"}));
    }
}

TEST(FileSearcherTest, TheRootFolderOfTheSystemStaysASingleSeparator) {
    for (const char* root : {"/", "//"}) {
        std::vector<std::string> paths;
        TFileSearcher searcher;
        searcher.OnDirectoryFound = [&paths](TFileIterator& f) { paths.push_back(f.Path()); };
        searcher.OnFileFound = searcher.OnDirectoryFound;
        searcher.Search(root, "", false);
        ASSERT_FALSE(paths.empty()) << root;
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "/"), static_cast<std::ptrdiff_t>(paths.size())) << root;
    }
}

TEST(FileSearcherTest, NoRootGivesNothing) {
    const Tree tree({}, {"file"});
    for (const std::string& root :
         {std::string(), tree.Root() + "/missing", tree.Root() + "/missing/deeper", tree.Root() + "/file"}) {
        TFileSearcher searcher;
        EventRecorder recorder(searcher);
        searcher.Search(root, "", true);
        EXPECT_EQ(recorder.Events, std::vector<std::string>{}) << root;
    }
}

// A link back to a folder on the way down is found as a folder but not entered: every real
// file is found once, under the one path that has no link in it.
TEST(FileSearcherTest, ALinkLoopIsNotEnteredAgain) {
    const Tree tree({"a/b"}, {"f0.txt", "a/f1.txt", "a/b/f2.txt"});
    tree.Link("a/me", ".");
    tree.Link("a/b/top", "../..");
    tree.Link("a/b/root", tree.Root());
    TFileSearcher searcher;
    EventRecorder recorder(searcher);
    searcher.Search(tree.Root(), "", true);

    std::vector<std::string> events = recorder.Events;
    std::sort(events.begin(), events.end());
    const std::string p = tree.Prefix();
    EXPECT_EQ(events, (std::vector<std::string>{"enter " + p + "a", "enter " + p + "a/b", "file " + p + "a/b/f2.txt",
                                                "file " + p + "a/f1.txt", "file " + p + "f0.txt", "found " + p + "a",
                                                "found " + p + "a/b", "found " + p + "a/b/root",
                                                "found " + p + "a/b/top", "found " + p + "a/me"}));
}

TEST(FileSearcherTest, AFolderReachedThroughALinkOnAnotherBranchIsWalkedAgain) {
    const Tree tree({"real", "other"}, {"real/x.txt"});
    tree.Link("other/link", "../real");
    EXPECT_EQ(tree.Relative(FindAllFiles(tree.Root(), "", true)),
              (std::vector<std::string>{"other/link/x.txt", "real/x.txt"}));
}

TEST(FileSearcherTest, FollowsLinksToFilesAndFolders) {
    const Tree tree({"dir"}, {});
    tree.Write("dir/inner.txt", "abc");
    tree.Write("target.txt", "1234567");
    tree.Link("file_link", "target.txt");
    tree.Link("dir_link", "dir");
    std::map<std::string, std::int64_t> sizes;
    TFileSearcher searcher;
    searcher.OnFileFound = [&sizes](TFileIterator& f) { sizes[f.FullName()] = f.Size(); };
    searcher.Search(tree.Root(), "", true);

    const std::string p = tree.Prefix();
    EXPECT_EQ(
        sizes,
        (std::map<std::string, std::int64_t>{
            {p + "dir/inner.txt", 3}, {p + "dir_link/inner.txt", 3}, {p + "file_link", 7}, {p + "target.txt", 7}}));
}

// A link that leads nowhere is found as a file, so that the attempt to digest it reports it.
// Its size is the link's own: on this system the length of the path it holds.
TEST(FileSearcherTest, ABrokenLinkIsFoundAsAFile) {
    const Tree tree({}, {});
    tree.Link("broken", "nowhere");
    tree.Link("itself", "itself");
    tree.Link("missing_folder", "gone/deeper/");
    std::map<std::string, std::int64_t> sizes;
    TFileSearcher searcher;
    searcher.OnFileFound = [&sizes](TFileIterator& f) { sizes[f.FileName()] = f.Size(); };
    searcher.OnDirectoryFound = [](TFileIterator& f) { ADD_FAILURE() << f.FullName() << " taken for a folder"; };
    searcher.Search(tree.Root(), "", true);
    EXPECT_EQ(sizes, (std::map<std::string, std::int64_t>{{"broken", 7}, {"itself", 6}, {"missing_folder", 12}}));
}

// The walk's order, found apart from the walker: the files of a folder in the order the system
// lists them, then each subfolder's tree in that order.
void WalkOrder(const fs::path& folder, std::vector<std::string>& files) {
    std::vector<fs::path> subfolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory())
            subfolders.push_back(entry.path());
        else
            files.push_back(Bytes(entry.path()));
    }
    for (const fs::path& subfolder : subfolders)
        WalkOrder(subfolder, files);
}

// Far more folders than are listed ahead of the walk, wide and deep, in several rounds of asking:
// the order stays the file system's, as a walk that lists each folder as it enters it finds it.
TEST(FileSearcherTest, FoldersListedAheadKeepTheWalkOrder) {
    TempFolder root;
    for (int i = 0; i < 150; ++i) {
        const fs::path wide = root.Path() / std::to_string(i + 1000);
        fs::create_directories(wide);
        root.Write(fs::relative(wide / "a", root.Path()).string(), "a");
        for (int j = 0; j < 3; ++j) {
            const fs::path deeper = wide / std::to_string(j) / "deeper";
            fs::create_directories(deeper);
            root.Write(fs::relative(deeper / "f", root.Path()).string(), "f");
        }
    }
    root.Write("top", "t");
    std::vector<std::string> expected;
    WalkOrder(root.Path(), expected);
    ASSERT_EQ(expected.size(), 150u * 4 + 1);
    for (bool describe : {true, false}) {
        TFileSearcher searcher;
        searcher.DescribeEntries = describe;
        std::vector<std::string> found;
        searcher.OnFileFound = [&found](TFileIterator& f) { found.push_back(f.FullName()); };
        searcher.Search(Bytes(root.Path()), "", true);
        EXPECT_EQ(found, expected) << (describe ? "described" : "by kind alone");
    }
}

// Removed once its parent's listing has found it, before the walk opens it.
TEST(FileSearcherTest, AFolderRemovedBeforeItIsListedAddsNothingAndTheWalkGoesOn) {
    const Tree tree({"gone", "kept1", "kept2"}, {"gone/x.txt", "kept1/y.txt", "kept2/z.txt", "top.txt"});
    TFileSearcher searcher;
    std::vector<std::string> found;
    searcher.OnDirectoryFound = [](TFileIterator& f) {
        if (f.FileName() == "gone")
            fs::remove_all(f.FullName());
    };
    searcher.OnFileFound = [&found](TFileIterator& f) { found.push_back(f.FullName()); };
    searcher.Search(tree.Root(), "", true);
    EXPECT_EQ(tree.Relative(found), (std::vector<std::string>{"kept1/y.txt", "kept2/z.txt", "top.txt"}));
}

// Every folder the walker could not list: its path and the system's reason.
std::vector<std::string> ListingErrorsOf(TFileSearcher& searcher, const Tree& tree) {
    std::vector<std::string> errors;
    searcher.OnDirectoryError = [&errors, &tree](TFileIterator& f) {
        errors.push_back(f.Path().substr(tree.Prefix().size()) + " " + f.ListingError().message());
        EXPECT_EQ(f.FileName(), "");
    };
    searcher.Search(tree.Root(), "", true);
    return errors;
}

bool ThisUserReadsEveryFolder(const fs::path& locked) {
    std::error_code denied;
    fs::directory_iterator probe(locked, denied);
    return !denied;
}

// Root reads every folder; the test runs again as an unprivileged user (see tests/CMakeLists.txt).
TEST(FileSearcherTest, AFolderThatCannotBeReadIsReportedAndTheWalkGoesOn) {
    const Tree tree({"locked", "open"}, {"locked/x.txt", "open/y.txt"});
    fs::permissions(tree.Path() / "locked", fs::perms::none);
    if (ThisUserReadsEveryFolder(tree.Path() / "locked"))
        GTEST_SKIP() << "this user reads folders whatever their permissions (root does)";
    TFileSearcher searcher;
    std::vector<std::string> found;
    searcher.OnFileFound = [&found](TFileIterator& f) { found.push_back(f.FullName()); };
    EXPECT_EQ(ListingErrorsOf(searcher, tree), std::vector<std::string>{"locked/ Permission denied"});
    EXPECT_EQ(tree.Relative(found), std::vector<std::string>{"open/y.txt"});
}

TEST(FileSearcherTest, ARootThatCannotBeReadIsReported) {
    const Tree tree({"locked"}, {"locked/x.txt"});
    fs::permissions(tree.Path() / "locked", fs::perms::none);
    if (ThisUserReadsEveryFolder(tree.Path() / "locked"))
        GTEST_SKIP() << "this user reads folders whatever their permissions (root does)";
    TFileSearcher searcher;
    std::vector<std::string> errors;
    searcher.OnDirectoryError = [&errors](TFileIterator& f) {
        errors.push_back(f.Path() + " " + f.ListingError().message());
    };
    searcher.Search((tree.Path() / "locked").string(), "", true);
    EXPECT_EQ(errors, std::vector<std::string>{tree.Prefix() + "locked/ Permission denied"});
}

TEST(FileSearcherTest, AFolderRemovedBeforeItIsEnteredIsReported) {
    const Tree tree({"gone", "kept"}, {"gone/x.txt", "kept/y.txt"});
    TFileSearcher searcher;
    searcher.OnDirectoryFound = [](TFileIterator& f) {
        if (f.FileName() == "gone")
            fs::remove_all(f.FullName());
    };
    EXPECT_EQ(ListingErrorsOf(searcher, tree), std::vector<std::string>{"gone/ No such file or directory"});
}

TEST(FileSearcherTest, FindsEveryFileOfATreeDeeperThanAnyPathTheSystemOpens) {
    const Tree tree({}, {});
    const std::vector<std::string> files = MakeDeepTree(tree.Path(), 30, 200);
    ASSERT_GT(files.back().size(), 4096u);
    TFileSearcher searcher;
    std::vector<std::string> found;
    searcher.OnFileFound = [&found](TFileIterator& f) { found.push_back(f.FullName()); };
    EXPECT_EQ(ListingErrorsOf(searcher, tree), std::vector<std::string>{});
    EXPECT_EQ(found, files);
}

// The kernel's file systems hold links back into the whole system (/proc/self/root is "/"): a
// walk that follows them does not end.
TEST(FileSearcherTest, DoesNotEnterTheKernelsFileSystemsThroughALink) {
    const Tree tree({"data"}, {"data/a.txt"});
    tree.Link("self", "/proc/self");
    tree.Link("system", "/sys");
    tree.Link("devices", "/dev");
    TFileSearcher searcher;
    EventRecorder recorder(searcher);
    searcher.Search(tree.Root(), "", true);
    for (const std::string& event : recorder.Events)
        EXPECT_FALSE(event.starts_with("enter ") && !event.ends_with("/data")) << event;
    EXPECT_EQ(std::count(recorder.Events.begin(), recorder.Events.end(), "file " + tree.Prefix() + "data/a.txt"), 1);
}

TEST(FileSearcherTest, InsideTheKernelsFileSystemsLinksToFoldersAreNotFollowed) {
    // Each entry of /sys/class/net is a link into /sys/devices.
    const std::string root = "/sys/class/net";
    if (!fs::is_directory(root) || fs::is_empty(root))
        GTEST_SKIP() << root << " is not here";
    TFileSearcher searcher;
    std::vector<std::string> entered;
    searcher.OnDirectoryEnter = [&entered](TFileIterator& f) { entered.push_back(f.FullName()); };
    searcher.Search(root, "", true);
    EXPECT_EQ(entered, std::vector<std::string>{});
}

// Stopping at any handler call ends the search right there: the calls made are the first ones
// of the full walk, up to the one that stopped it.
TEST(FileSearcherTest, StopFromAHandlerEndsTheSearchAtOnce) {
    const Tree tree({"s1/s11", "s2"}, {"a", "b", "s1/c", "s1/s11/d", "s1/s11/e", "s2/f"});
    TFileSearcher full;
    EventRecorder all(full);
    full.Search(tree.Root(), "", true);
    ASSERT_EQ(all.Events.size(), 12u);

    for (std::size_t stopAt = 1; stopAt <= all.Events.size(); ++stopAt) {
        SCOPED_TRACE(all.Events[stopAt - 1]);
        TFileSearcher searcher;
        std::vector<std::string> events;
        const auto record = [&](const char* kind) {
            return [&, kind](TFileIterator& f) {
                events.push_back(kind + f.FullName());
                if (events.size() == stopAt)
                    searcher.Stop();
            };
        };
        searcher.OnFileFound = record("file ");
        searcher.OnDirectoryFound = record("found ");
        searcher.OnDirectoryEnter = record("enter ");
        searcher.Search(tree.Root(), "", true);
        EXPECT_EQ(events, std::vector<std::string>(all.Events.begin(), all.Events.begin() + stopAt));

        // The next search starts afresh.
        events.clear();
        searcher.OnFileFound = record("file ");
        searcher.OnDirectoryFound = record("found ");
        searcher.OnDirectoryEnter = record("enter ");
        searcher.Search(tree.Root(), "", true);
        EXPECT_EQ(events.size(), stopAt);
    }
}

TEST(FileSearcherTest, FindsNamesThatAreNotUtf8WithTheirExactBytes) {
    const Tree tree({"\xC0\xC1 folder"}, {"\xFF\xFEname.bin", "\xC0\xC1 folder/x\x80.txt", "caf\xE9.txt"});
    EXPECT_EQ(tree.Relative(FindAllFiles(tree.Root(), "", true)),
              (std::vector<std::string>{"caf\xE9.txt", "\xC0\xC1 folder/x\x80.txt", "\xFF\xFEname.bin"}));
    EXPECT_EQ(tree.Relative(FindAllFiles(tree.Root(), "*.bin", true)), std::vector<std::string>{"\xFF\xFEname.bin"});
}

TEST(ListFileSearcherTest, ListsInWalkOrderAndCallsNoFileHandler) {
    const Tree tree({"s"}, {"a", "b", "s/c"});
    std::vector<std::string> found;
    TListFileSearcher searcher(found);
    int handlerCalls = 0;
    searcher.OnFileFound = [&handlerCalls](TFileIterator&) { ++handlerCalls; };
    searcher.Search(tree.Root(), "", true);

    std::vector<std::string> expected;
    AddExpectedEvents(tree.Path(), tree.Prefix(), false, expected);
    EXPECT_EQ(found, FilesOf(expected));
    EXPECT_EQ(handlerCalls, 0);
}

} // namespace
} // namespace pondmark::test
