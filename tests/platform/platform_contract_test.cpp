// What every implementation of the platform layer does alike, POSIX and Windows: the locale's
// separators, deletion, listing, reading in pieces and to the end, and errors that name the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/delete_file.h"
#include "platform/directory_listing.h"
#include "platform/file_errors.h"
#include "platform/folders.h"
#include "platform/locale_settings.h"
#include "platform/path_text.h"
#include "platform/read_only_file.h"
#include "platform/writable_file.h"
#include "support/file_attributes.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

namespace fs = std::filesystem;

// Writes one fixed moment, 20 December 2026 at 09:05:07, by a strftime pattern, so that the
// locale's patterns are judged on known digits. The weekday stays 0, Sunday, which is right for
// that date; the day of the year is not set.
std::string Formatted(const std::string& pattern) {
    std::tm moment{};
    // tm counts years from 1900 and months from 0: the year is stored as 126, and month 11 is
    // December.
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 20;
    moment.tm_hour = 9;
    moment.tm_min = 5;
    moment.tm_sec = 7;
    std::array<char, 128> text{};
    // strftime gives the number of characters written, or 0 when the text does not fit into the
    // 128, so an overlong pattern yields an empty string and not a cut one.
    return std::string(text.data(), std::strftime(text.data(), text.size(), pattern.c_str(), &moment));
}

TEST(PlatformContractTest, TheLocalesSeparatorsAreTheOnesItsPatternsWrite) {
    const platform::LocaleSettings locale = platform::SystemLocaleSettings();
    // An empty separator has to stop the test here: its [0] would be the terminating zero, which
    // is no digit and would pass the next check.
    ASSERT_FALSE(locale.DecimalSeparator.empty());
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // have when the separator is not ASCII.
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(locale.DecimalSeparator[0])));
    const std::string date = Formatted(locale.ShortDateFormat);
    EXPECT_NE(date.find("20"), std::string::npos) << date;
    EXPECT_NE(date.find(locale.DateSeparator), std::string::npos) << date;
    const std::string time = Formatted(locale.LongTimeFormat);
    // Of the hour 9, the minute 5 and the second 7, only the minute can be written as 05, so
    // finding it shows that the pattern writes minutes with two digits.
    EXPECT_NE(time.find("05"), std::string::npos) << time;
    EXPECT_NE(time.find(locale.TimeSeparator), std::string::npos) << time;
}

// What stands at the path when the deletion is tried.
enum class Entry { WritableFile, ReadOnlyFile, Folder, Missing };

// One row of the deletion table. Name becomes the end of the test's name, so it may hold only
// letters, digits and underscores and must differ from row to row.
struct DeletionCase {
    const char* Name;
    Entry What;
    // Both the answer expected from the deletion and whether an entry that was there is gone
    // afterwards.
    bool Deleted;
};

class PlatformDeletionTest : public testing::TestWithParam<DeletionCase> {};

TEST_P(PlatformDeletionTest, DeletesWritableFilesAlone) {
    TempFolder folder;
    const fs::path entry = folder.Path() / "entry";
    switch (GetParam().What) {
    case Entry::WritableFile:
        folder.Write("entry", "bytes");
        break;
    case Entry::ReadOnlyFile:
        folder.Write("entry", "bytes");
        // On POSIX, removing a name asks for write permission on the folder, not on the file, so a
        // bare unlink would delete this file. The case holds only if the deletion looks at the
        // file's own write permission. All three write bits go, so that nobody is left who may
        // write it.
        fs::permissions(entry, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        break;
    case Entry::Folder:
        fs::create_directory(entry);
        break;
    case Entry::Missing:
        break;
    }
    // Taken before the deletion, so that one check fits every case: a writable file was there and
    // must be gone, a read-only file or a folder was there and must remain, and a missing entry
    // must not appear.
    const bool existed = fs::exists(entry);
    EXPECT_EQ(platform::DeleteFileUnlessReadOnly(platform::TextOfPath(entry)), GetParam().Deleted);
    EXPECT_EQ(fs::exists(entry), existed && !GetParam().Deleted);
}

INSTANTIATE_TEST_SUITE_P(Entries, PlatformDeletionTest,
                         testing::Values(DeletionCase{"writable_file", Entry::WritableFile, true},
                                         DeletionCase{"read_only_file", Entry::ReadOnlyFile, false},
                                         DeletionCase{"folder", Entry::Folder, false},
                                         DeletionCase{"missing", Entry::Missing, false}),
                         [](const testing::TestParamInfo<DeletionCase>& info) { return info.param.Name; });

// A link is deleted, not what it leads to, even when that is read-only. Systems (and wine) that
// make no links skip it.
TEST(PlatformContractTest, DeletingALinkLeavesWhatItLeadsTo) {
    TempFolder folder;
    const fs::path target = folder.Write("target", "kept");
    fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const fs::path link = folder.Path() / "link";
    // With an error code, create_symlink reports a system that refuses links instead of throwing,
    // and the test can be skipped.
    std::error_code unsupported;
    fs::create_symlink(target, link, unsupported);
    if (unsupported)
        GTEST_SKIP() << "no links here: " << unsupported.message();
    EXPECT_TRUE(platform::DeleteFileUnlessReadOnly(platform::TextOfPath(link)));
    // symlink_status looks at the link itself. A plain exists would follow it, and would also say
    // no if the target had been deleted and the link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_EQ(FileBytes(target), "kept");
}

// Finds an entry by its exact name, since a listing's order is not to be relied on. The entry is
// copied out, so the result stays valid when the listing passed in was a temporary. Without a
// match it is nullopt.
std::optional<platform::DirectoryEntry> Listed(const std::vector<platform::DirectoryEntry>& entries,
                                               const std::string& name) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Name == name; });
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

// One entry to create and the attributes its listing must show.
struct ListedCase {
    const char* Name; // the entry's name, as the program's text
    bool Folder;
    bool Hidden;
    // A wish only: where the attribute cannot be set, the listing is expected to say that it is
    // not set.
    bool System;
};

class PlatformListingTest : public testing::TestWithParam<ListedCase> {};

TEST_P(PlatformListingTest, EachEntryCarriesItsKindAndAttributes) {
    TempFolder folder;
    const ListedCase& want = GetParam();
    const fs::path entry = folder.Path() / platform::PathOfText(want.Name);
    if (want.Folder)
        fs::create_directory(entry);
    else
        folder.Write(want.Name, "12345");
    // Unlike the system attribute below, hiding must succeed on every platform, so a failure ends
    // the test.
    if (want.Hidden) {
        ASSERT_TRUE(MarkHidden(entry));
    }
    // MarkSystem is called only for the row that asks for it, and its result becomes the
    // expectation: for system.bin, a false from it means that IsSystem must be false too.
    const bool system = want.System && MarkSystem(entry);

    std::error_code error;
    const auto opened = platform::TOpenFolder::Open(platform::TextOfPath(folder.Path()), error);
    ASSERT_TRUE(opened) << error.message();
    const std::vector<platform::DirectoryEntry> entries = opened->List(true, error);
    ASSERT_FALSE(error) << error.message();
    // Exactly one: the listing leaves out "." and "..", and it does not drop hidden entries when
    // called this way.
    ASSERT_EQ(entries.size(), 1u);
    const platform::DirectoryEntry& listed = entries.front();
    EXPECT_EQ(listed.Name, want.Name);
    EXPECT_EQ(listed.IsDirectory(), want.Folder);
    EXPECT_EQ(listed.Kind, want.Folder ? platform::TFileKind::Directory : platform::TFileKind::Regular);
    EXPECT_EQ(listed.IsHidden, want.Hidden);
    EXPECT_EQ(listed.IsSystem, system);
    EXPECT_FALSE(listed.IsLink);
    // Only a file's size is checked, the 5 bytes of "12345"; what a folder reports as its size
    // depends on the file system.
    if (!want.Folder) {
        EXPECT_EQ(listed.Size, 5);
    }
    EXPECT_TRUE(listed.Identity.Known());
}

// The accented name is split into two literals because a hex escape takes in every hex digit that
// follows: the "e" of "es" would become part of the escape before it.
INSTANTIATE_TEST_SUITE_P(Entries, PlatformListingTest,
                         testing::Values(ListedCase{"plain.txt", false, false, false},
                                         ListedCase{".hidden", false, true, false},
                                         ListedCase{"sub", true, false, false},
                                         ListedCase{".hidden folder", true, true, false},
                                         ListedCase{"system.bin", false, false, true},
                                         ListedCase{"donn\xc3\xa9"
                                                    "es \xe6\x97\xa5\xe6\x9c\xac.txt",
                                                    false, false, false}),
                         [](const testing::TestParamInfo<ListedCase>& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores. The index keeps names apart that lose characters
                             // below: ".hidden" becomes "1hidden" and ".hidden folder" becomes
                             // "3hiddenfolder".
                             std::string name = std::to_string(info.index);
                             for (const char c : std::string(info.param.Name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

TEST(PlatformContractTest, AFolderIsTheSameFolderHoweverItIsOpened) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "a");
    fs::create_directories(folder.Path() / "b");
    std::error_code error;
    const auto root = platform::TOpenFolder::Open(platform::TextOfPath(folder.Path()), error);
    ASSERT_TRUE(root) << error.message();
    // The same folder is reached in two ways, by its name from the open root and by its full path
    // below. The identities must agree, while a sibling's and the parent's must differ.
    const auto a = root->OpenSubfolder("a", error);
    const auto b = root->OpenSubfolder("b", error);
    const auto aByPath = platform::TOpenFolder::Open(platform::TextOfPath(folder.Path() / "a"), error);
    ASSERT_TRUE(a && b && aByPath);
    EXPECT_TRUE(a->Identity().Known());
    EXPECT_EQ(a->Identity(), aByPath->Identity());
    EXPECT_NE(a->Identity(), b->Identity());
    EXPECT_NE(a->Identity(), root->Identity());
    const std::vector<platform::DirectoryEntry> entries = root->List(true, error);
    ASSERT_TRUE(Listed(entries, "a"));
    // An entry in a listing carries the same identity as the folder once opened, so the two can be
    // compared without opening the entry.
    EXPECT_EQ(Listed(entries, "a")->Identity, a->Identity());
}

TEST(PlatformContractTest, ALinkThatLeadsNowhereIsListedAsAFileOfNoKind) {
    TempFolder folder;
    std::error_code unsupported;
    // The target is never created, so following the link fails while the link itself exists.
    fs::create_symlink(folder.Path() / "nowhere", folder.Path() / "dangling", unsupported);
    if (unsupported)
        GTEST_SKIP() << "no links here: " << unsupported.message();
    std::error_code error;
    const auto opened = platform::TOpenFolder::Open(platform::TextOfPath(folder.Path()), error);
    ASSERT_TRUE(opened);
    const auto dangling = Listed(opened->List(true, error), "dangling");
    ASSERT_TRUE(dangling);
    EXPECT_TRUE(dangling->IsLink);
    // There is no target to take a kind from, so it is neither Regular nor Directory; IsLink alone
    // tells that a link is there.
    EXPECT_EQ(dangling->Kind, platform::TFileKind::Other);
    EXPECT_FALSE(dangling->IsDirectory());
}

TEST(PlatformContractTest, AFileIsReadInPiecesInOrderAndEndsWithAShortRead) {
    TempFolder folder;
    // Deliberately no multiple of the 4096 bytes read at a time: 24 full pieces make 98,304 bytes
    // and leave 1,699 for the last.
    const std::string bytes = PatternBytes(100003);
    const fs::path file = folder.Write("file.bin", bytes);
    std::error_code error;
    platform::ReadOnlyFile opened = platform::ReadOnlyFile::Open(file, error);
    ASSERT_TRUE(opened.IsOpen()) << error.message();
    EXPECT_EQ(opened.Facts().Kind, platform::TFileKind::Regular);
    EXPECT_EQ(opened.Facts().Size, 100003);
    std::string read;
    std::array<std::uint8_t, 4096> piece{};
    std::size_t got = 0;
    // A full piece means that more may follow, and a shorter one is the end. Had the length been a
    // multiple of the piece, the last read would have given 0. An error leaves the test from
    // inside the loop, so it cannot go round for ever.
    do {
        got = opened.Read(piece, error);
        ASSERT_FALSE(error) << error.message();
        read.append(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    } while (got == piece.size());
    EXPECT_EQ(got, 100003u % piece.size());
    EXPECT_EQ(read, bytes);
    // Reading on at the end gives 0 bytes without an error, so a caller may ask once more without
    // harm.
    EXPECT_EQ(opened.Read(piece, error), 0u);
    EXPECT_FALSE(error);
}

TEST(PlatformContractTest, AFileWrittenIsReadBackByItsName) {
    TempFolder folder;
    const fs::path file = folder.Path() / platform::PathOfText("r\xc3\xa9sum\xc3\xa9.txt");
    std::error_code error;
    platform::WritableFile written = platform::WritableFile::Create(file, error);
    ASSERT_TRUE(written.IsOpen()) << error.message();
    // The line break shows that bytes are written as given: Windows' text mode would turn it into
    // two bytes, and the comparison below would fail.
    written.Write("first\nsecond", error);
    ASSERT_FALSE(error);
    // Close reports an error of its own, apart from that of the write, and comes before the file
    // is read back by its name.
    written.Close(error);
    ASSERT_FALSE(error);
    EXPECT_EQ(FileBytes(file), "first\nsecond");
}

// Longer than the 260 characters of Windows' short paths, shorter than the 4096 bytes Linux (and
// wine, which runs on it) takes at once.
TEST(PlatformContractTest, PathsLongerThanShortPathsAreMadeWrittenListedAndRead) {
    TempFolder folder;
    std::string path = platform::TextOfPath(folder.Path());
    // Eight levels named aaa… to hhh…, each adding a separator and 50 characters: 408 in all, and
    // "deep.txt" with its separator brings 9 more on top of the temporary folder's path. Each
    // folder is made before the one inside it.
    for (char level = 'a'; level < 'a' + 8; ++level) {
        path += platform::kPathSeparator + std::string(50, level);
        std::error_code error;
        ASSERT_TRUE(platform::CreateFolder(path, error)) << error.message();
    }
    const std::string file = path + platform::kPathSeparator + "deep.txt";
    ASSERT_GT(file.size(), 400u);
    std::error_code error;
    platform::WritableFile written = platform::WritableFile::Create(platform::PathOfText(file), error);
    ASSERT_TRUE(written.IsOpen()) << error.message();
    written.Write("deep", error);
    written.Close(error);
    ASSERT_FALSE(error);

    const auto deepest = platform::TOpenFolder::Open(path, error);
    ASSERT_TRUE(deepest) << error.message();
    const std::vector<platform::DirectoryEntry> entries = deepest->List(true, error);
    ASSERT_FALSE(error) << error.message();
    const auto listed = Listed(entries, "deep.txt");
    ASSERT_TRUE(listed) << entries.size();
    EXPECT_EQ(listed->Size, 4);
    {
        // The block ends the file's life before the deletion below, since Windows can refuse to
        // delete a file that is still open.
        platform::ReadOnlyFile opened = platform::ReadOnlyFile::Open(file, error);
        ASSERT_TRUE(opened.IsOpen()) << error.message();
        std::array<std::uint8_t, 16> bytes{};
        EXPECT_EQ(opened.Read(bytes, error), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "deep");
    }
    // The path-based questions and the deletion must cope with the same long path as the opening
    // and listing above.
    EXPECT_TRUE(platform::IsFolder(path));
    EXPECT_TRUE(platform::DeleteFileUnlessReadOnly(file));
    EXPECT_FALSE(platform::IsNameTaken(file));
}

// One path that cannot be opened and the portable error it must give; Name ends the test's name.
struct OpenErrorCase {
    const char* Name;
    const char* Missing; // below the temporary folder; holds a non-ASCII name
    std::errc Expected;
};

class PlatformOpenErrorTest : public testing::TestWithParam<OpenErrorCase> {};

TEST_P(PlatformOpenErrorTest, AFileThatCannotBeOpenedGivesTheSystemsReasonAndItsMessageNamesIt) {
    TempFolder folder;
    folder.Write("plain file", "x");
    const std::string name = platform::TextOfPath(folder.Path() / platform::PathOfText(GetParam().Missing));
    std::error_code error;
    const platform::ReadOnlyFile opened = platform::ReadOnlyFile::Open(name, error);
    EXPECT_FALSE(opened.IsOpen());
    // Comparing with std::errc goes by meaning, not by number: Windows has separate codes for a
    // missing file and a missing folder, and both count as no_such_file_or_directory.
    EXPECT_EQ(error, GetParam().Expected) << error.message();
    const std::string message = OpenErrorOf(name, error).what();
    // The quotes on both sides make sure that the whole path is in the message, its non-ASCII
    // bytes unchanged.
    EXPECT_NE(message.find("\"" + name + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(error.message()), std::string::npos) << message;
}

// A missing file in a folder that exists, and a file whose folder is missing. The names are split
// after the escape because the "c" that follows is a hex digit and would be taken into it.
INSTANTIATE_TEST_SUITE_P(Cases, PlatformOpenErrorTest,
                         testing::Values(OpenErrorCase{"missing_file",
                                                       "fichier \xc3\xa9"
                                                       "cart\xc3\xa9",
                                                       std::errc::no_such_file_or_directory},
                                         OpenErrorCase{"missing_folder",
                                                       "dossier \xc3\xa9"
                                                       "cart\xc3\xa9/f",
                                                       std::errc::no_such_file_or_directory}),
                         [](const testing::TestParamInfo<OpenErrorCase>& info) { return info.param.Name; });

// 30 folders of 200 characters: a path of 6,000, more than Linux takes at once.
TEST(PlatformContractTest, AFolderDeeperThanAnyPathTheSystemTakesAtOnceOpensByItsPath) {
    TempFolder folder;
    const std::vector<std::string> files = MakeDeepTree(folder.Path(), 30, 200);
    // Cutting the last file's path at its last separator leaves the folder that holds it.
    const std::string deepest = files.back().substr(0, files.back().rfind(platform::kPathSeparator));
    ASSERT_GT(deepest.size(), 4096u);
    // Both ways of opening must manage the long path, whether the folder is to be listed or only
    // passed through.
    for (const platform::TFolderUse use : {platform::TFolderUse::List, platform::TFolderUse::Reach}) {
        std::error_code error;
        const auto opened = platform::TOpenFolder::Open(deepest, error, use);
        ASSERT_TRUE(opened) << error.message();
        // The file is opened by its short name within the open folder; its full path, given beside
        // it, is longer than the system takes in one call.
        platform::ReadOnlyFile file = platform::ReadOnlyFile::Open({opened, "f.txt", files.back()}, error);
        ASSERT_TRUE(file.IsOpen()) << error.message();
        std::array<std::uint8_t, 8> bytes{};
        // Read runs while the arguments are worked out, so the bytes are in place before the
        // string copies them. The text "29" is that of the last of the 30 folders, counted from 0.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + file.Read(bytes, error)), "29");
    }
}

TEST(PlatformContractTest, ALinkTellsWhatItHoldsAndIsLookedAtItselfWhenNotFollowed) {
    TempFolder folder;
    folder.Write("file", "abc");
    std::error_code unsupported;
    // The target is relative, so the check below shows that LinkTarget gives the text stored in
    // the link and not a path resolved from it.
    fs::create_symlink("file", folder.Path() / "link", unsupported);
    if (unsupported)
        GTEST_SKIP() << "no links here: " << unsupported.message();
    std::error_code error;
    const auto opened =
        platform::TOpenFolder::Open(platform::TextOfPath(folder.Path()), error, platform::TFolderUse::Reach);
    ASSERT_TRUE(opened) << error.message();
    EXPECT_EQ(opened->LinkTarget("link", error), "file");
    EXPECT_FALSE(error) << error.message();
    // Nothing comes back both for a file that is no link and for a missing name; only the error
    // tells them apart, so a caller must look at it as well.
    EXPECT_EQ(opened->LinkTarget("file", error), std::nullopt);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(opened->LinkTarget("missing", error), std::nullopt);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
    const std::string path = platform::TextOfPath(folder.Path() / "link");
    // Followed by default: the kind and the 3 bytes are those of "file", not of the link.
    const std::optional<platform::TFileFacts> followed = platform::FileFactsOf({opened, "link", path}, error);
    ASSERT_TRUE(followed) << error.message();
    EXPECT_EQ(followed->Kind, platform::TFileKind::Regular);
    EXPECT_EQ(followed->Size, 3);
    // The final false asks about the link itself, which is neither a regular file nor a folder.
    const std::optional<platform::TFileFacts> itself =
        platform::FileFactsOf({opened, "link", path, std::nullopt, false}, error);
    ASSERT_TRUE(itself) << error.message();
    EXPECT_EQ(itself->Kind, platform::TFileKind::Other);
}

TEST(PlatformContractTest, AFolderThatCannotBeReadIsReachedThroughWhenItMayBePassed) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "locked");
    folder.Write("locked/file", "abc");
    // On POSIX, listing a folder needs the read bit and passing through it the execute bit; only
    // the first is taken away. It comes after the file is written.
    fs::permissions(folder.Path() / "locked", fs::perms::owner_write | fs::perms::owner_exec);
    const std::string locked = platform::TextOfPath(folder.Path() / "locked");
    std::error_code error;
    if (platform::TOpenFolder::Open(locked, error)) {
        // The permissions are given back before the skip leaves the test, so that the temporary
        // folder can be cleared away.
        fs::permissions(folder.Path() / "locked", fs::perms::owner_all);
        GTEST_SKIP() << "this user reads folders whatever their permissions (root does)";
    }
    // The error is still the one left by the failed opening in the condition above.
    EXPECT_EQ(error, std::errc::permission_denied) << error.message();
    const auto reached = platform::TOpenFolder::Open(locked, error, platform::TFolderUse::Reach);
    // Restored before the assertion, which would leave the test at once and the folder unreadable.
    fs::permissions(folder.Path() / "locked", fs::perms::owner_all);
    ASSERT_TRUE(reached) << error.message();
    const platform::ReadOnlyFile file = platform::ReadOnlyFile::Open({reached, "file", locked + "/file"}, error);
    EXPECT_TRUE(file.IsOpen()) << error.message();
}

TEST(PlatformContractTest, AFileIsNoFolderToList) {
    TempFolder folder;
    const fs::path file = folder.Write("plain", "x");
    std::error_code error;
    EXPECT_FALSE(platform::TOpenFolder::Open(platform::TextOfPath(file), error));
    // The reason is that the path is no folder, not that it is missing, so a caller can tell the
    // two apart.
    EXPECT_EQ(error, std::errc::not_a_directory) << error.message();
}

} // namespace
} // namespace pondmark::test
