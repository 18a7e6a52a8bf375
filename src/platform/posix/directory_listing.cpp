#include "platform/directory_listing.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace pondmark::platform {
namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

OpenFolder OpenForListing(const std::string& path) {
    int handle;
    do
        handle = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return nullptr;
    DIR* folder = fdopendir(handle);
    if (folder == nullptr)
        close(handle);
    return OpenFolder(folder);
}

FolderIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// With links followed a link that leads nowhere (or into a loop of links) has no target to
// describe; the link's own status stands in for it.
bool StatusOf(int folder, const char* name, bool followLinks, struct stat& info) {
    if (followLinks && fstatat(folder, name, &info, 0) == 0)
        return true;
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

DirectoryEntry EntryOf(int folder, const dirent& found, bool followLinks) {
    DirectoryEntry entry;
    entry.Name = found.d_name;
    entry.IsHidden = found.d_name[0] == '.';
    struct stat info {};
    if (StatusOf(folder, found.d_name, followLinks, info)) {
        entry.IsDirectory = S_ISDIR(info.st_mode);
        entry.Size = info.st_size;
        entry.Identity = IdentityOf(info);
    } else {
        // No status at all (the folder may be listable but not searchable): keep the entry, so
        // that a file shows up with the error of reading it instead of vanishing.
        entry.IsDirectory = found.d_type == DT_DIR;
    }
    return entry;
}

} // namespace

std::optional<FolderListing> ListDirectory(const std::string& path, bool followLinks) {
    const OpenFolder folder = OpenForListing(path);
    if (!folder)
        return std::nullopt;
    const int handle = dirfd(folder.get());
    struct stat info {};
    if (fstat(handle, &info) != 0)
        return std::nullopt;
    FolderListing listing;
    listing.Identity = IdentityOf(info);
    // A read that fails part way keeps the entries read so far: fewer files are missed that way.
    while (const dirent* found = readdir(folder.get())) {
        if (!IsDotOrDotDot(found->d_name))
            listing.Entries.push_back(EntryOf(handle, *found, followLinks));
    }
    return listing;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == kPathSeparator)
        return path;
    std::error_code error;
    std::string absolute = std::filesystem::current_path(error).native();
    if (error || absolute.empty())
        return path;
    if (absolute.back() != kPathSeparator)
        absolute.push_back(kPathSeparator);
    return absolute + path;
}

} // namespace pondmark::platform
