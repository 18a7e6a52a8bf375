#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pondmark::platform {

// The character between a folder and the names in it.
inline constexpr char kPathSeparator = '/';

// Which folder a path leads to, however it was reached: two paths with the same identity lead to
// the same folder (through a link, say).
struct FolderIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

// One name in a folder, with what the file system says about it.
struct DirectoryEntry {
    // The bytes the file system holds, whether they are valid text or not.
    std::string Name;
    // With links followed, a link to a folder is a folder too.
    bool IsDirectory = false;
    // Hidden by this system's convention; on POSIX, a name that begins with ".".
    bool IsHidden = false;
    // Length in bytes; of a link's target when links are followed, of the link itself when it
    // leads nowhere.
    std::int64_t Size = 0;
    // For a folder: the folder the entry leads to.
    FolderIdentity Identity;
};

struct FolderListing {
    // The folder that was listed.
    FolderIdentity Identity;
    // In the order the file system lists them, without "." and "..".
    std::vector<DirectoryEntry> Entries;
};

// The entries of the folder at `path`. With `followLinks` a link counts as what it leads to; a
// link that leads nowhere, or an entry whose status cannot be read, is still listed (as a file,
// unless the listing itself says it is a folder), so that it is not lost on the way. Nothing when
// the folder cannot be opened.
std::optional<FolderListing> ListDirectory(const std::string& path, bool followLinks);

// `path` made absolute against the current folder, without resolving links or removing "." and
// ".."; unchanged when it is absolute already or the current folder cannot be found.
std::string AbsolutePath(const std::string& path);

} // namespace pondmark::platform
