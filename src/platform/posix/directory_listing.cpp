#include "platform/directory_listing.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "platform/posix/descriptor.h"
#include "platform/posix/pseudo_file_system.h"

namespace pondmark::platform {
namespace {

using posix::LastError;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// Passing through a folder needs no right to read it.
constexpr int kReachFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

int FlagsFor(TFolderUse use) {
    return use == TFolderUse::Reach ? kReachFlags : kFolderFlags;
}

// The system takes a path shorter than PATH_MAX at once; a longer one is opened a piece at a
// time, each piece ending at a separator and opened from the folder the piece before it led to,
// which is how the system would have walked the whole of it.
int OpenFolderPath(const std::string& path, int flags) {
    posix::TDescriptor reached;
    int from = AT_FDCWD;
    std::size_t start = 0;
    while (path.size() - start >= PATH_MAX) {
        const std::size_t end = path.rfind(kPathSeparator, start + PATH_MAX - 2);
        if (end == std::string::npos || end < start) {
            errno = ENAMETOOLONG;
            return -1;
        }
        reached = posix::TDescriptor(posix::OpenAt(from, path.substr(start, end + 1 - start).c_str(), kReachFlags));
        if (!reached)
            return -1;
        from = reached.Get();
        start = end + 1;
    }
    return posix::OpenAt(from, start == path.size() ? "." : path.c_str() + start, flags);
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// The kind a listing tells by itself; none for a link or an entry of no told kind.
std::optional<TFileKind> ToldKind(unsigned char type) {
    switch (type) {
    case DT_REG:
        return TFileKind::Regular;
    case DT_DIR:
        return TFileKind::Directory;
    case DT_FIFO:
        return TFileKind::Fifo;
    case DT_SOCK:
        return TFileKind::Socket;
    case DT_CHR:
        return TFileKind::CharacterDevice;
    case DT_BLK:
        return TFileKind::BlockDevice;
    default:
        return std::nullopt;
    }
}

DirectoryEntry EntryOf(int folder, std::uint64_t folderDevice, const dirent& found, bool followLinks, bool describe) {
    DirectoryEntry entry;
    entry.Name = found.d_name;
    entry.IsHidden = found.d_name[0] == '.';
    if (const std::optional<TFileKind> kind = ToldKind(found.d_type); kind && !describe) {
        entry.Kind = *kind;
        entry.Identity = {folderDevice, static_cast<std::uint64_t>(found.d_ino)};
        entry.Described = false;
        return entry;
    }
    struct stat info {};
    if (found.d_type == DT_UNKNOWN)
        entry.IsLink = fstatat(folder, found.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    else
        entry.IsLink = found.d_type == DT_LNK;
    // A link that leads nowhere (or into a loop of links) has no target to describe; the
    // link's own status stands in for it, and it is a file of no kind.
    if ((followLinks && fstatat(folder, found.d_name, &info, 0) == 0) ||
        fstatat(folder, found.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        entry.Kind = S_ISLNK(info.st_mode) ? TFileKind::Other : posix::KindOf(info.st_mode);
        entry.Size = info.st_size;
        entry.Identity = IdentityOf(info);
        entry.ModifiedNanoseconds = posix::FactsOfStatus(info, -1).ModifiedNanoseconds;
    } else if (found.d_type == DT_DIR) {
        // No status at all (the folder may be listable but not searchable): keep the entry, so
        // that it shows up with the error of reading it instead of vanishing.
        entry.Kind = TFileKind::Directory;
    }
    return entry;
}

std::shared_ptr<const TOpenFolder> Opened(int handle, std::error_code& error,
                                          std::shared_ptr<const TOpenFolder> (*make)(int)) {
    if (handle < 0) {
        error = LastError();
        return nullptr;
    }
    error.clear();
    return make(handle);
}

} // namespace

TOpenFolder::TOpenFolder(TNativeHandle handle) : handle_(handle) {
    struct stat info {};
    if (fstat(handle_, &info) == 0) {
        identity_ = IdentityOf(info);
        permissions_ = info.st_mode & 07777;
    }
    onPseudoFileSystem_ = posix::IsOnPseudoFileSystem(handle_);
}

TOpenFolder::~TOpenFolder() {
    posix::CloseDescriptor(handle_);
}

std::shared_ptr<const TOpenFolder> TOpenFolder::Open(const std::string& path, std::error_code& error, TFolderUse use) {
    return Opened(OpenFolderPath(path, FlagsFor(use)), error,
                  [](int handle) { return std::shared_ptr<const TOpenFolder>(new TOpenFolder(handle)); });
}

std::shared_ptr<const TOpenFolder> TOpenFolder::OpenSubfolder(const std::string& name, std::error_code& error,
                                                              bool followLink, TFolderUse use) const {
    std::shared_ptr<const TOpenFolder> folder =
        Opened(posix::OpenAt(handle_, name.c_str(), FlagsFor(use) | (followLink ? 0 : O_NOFOLLOW)), error,
               [](int handle) { return std::shared_ptr<const TOpenFolder>(new TOpenFolder(handle)); });
    // O_NOFOLLOW with O_DIRECTORY fails on a link as on any other entry that is no folder.
    struct stat info {};
    if (!folder && !followLink && error == std::errc::not_a_directory &&
        fstatat(handle_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return folder;
}

std::optional<std::string> TOpenFolder::LinkTarget(const std::string& name, std::error_code& error) const {
    error.clear();
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlinkat(handle_, name.c_str(), target.data(), target.size());
    if (length < 0) {
        if (errno != EINVAL)
            error = LastError();
        return std::nullopt;
    }
    // A target that fills the room may go on beyond it: the system takes none so long.
    if (static_cast<std::size_t>(length) == target.size()) {
        error = std::make_error_code(std::errc::filename_too_long);
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

std::vector<DirectoryEntry> TOpenFolder::List(bool followLinks, std::error_code& error, bool describe) const {
    error.clear();
    std::vector<DirectoryEntry> entries;
    // The listing reads through a descriptor of its own, so that this one stays open for the
    // folders and files in it.
    posix::TDescriptor listing(posix::OpenAt(handle_, ".", kFolderFlags));
    DIR* folder = listing ? fdopendir(listing.Get()) : nullptr;
    if (folder == nullptr) {
        error = LastError();
        return entries;
    }
    // The listing closes it now.
    listing.Release();
    for (;;) {
        errno = 0;
        const dirent* found = readdir(folder);
        if (found == nullptr) {
            if (errno != 0)
                error = LastError();
            break;
        }
        if (!IsDotOrDotDot(found->d_name))
            entries.push_back(EntryOf(handle_, identity_.Device, *found, followLinks, describe));
    }
    closedir(folder);
    return entries;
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
