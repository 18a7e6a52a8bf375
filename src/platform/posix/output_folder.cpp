#include "platform/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/posix/descriptor.h"

namespace pondmark::platform {
namespace {

using posix::LastError;

// A folder is held to reach what is in it, not to be listed (O_PATH): one the user may write
// into but not list, as a drop box, serves as well.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// A link is told apart from a file, which the open alone does not: both are "not a directory".
std::error_code SubfolderError(int folder, const char* name) {
    const std::error_code error = LastError();
    struct stat info {};
    if (error == std::errc::not_a_directory && fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode))
        return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return error;
}

// The umask, read where reading it changes nothing: umask() can only be read by setting it, and
// a file another thread creates meanwhile would get the mask set in passing.
mode_t ProcessUmask() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field)
        if (field == "Umask:") {
            std::string octal;
            status >> octal;
            return static_cast<mode_t>(std::stoul(octal, nullptr, 8));
        }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

} // namespace

TPermissions LessUmask(TPermissions wanted) {
    static const mode_t mask = ProcessUmask();
    return wanted & ~static_cast<TPermissions>(mask);
}

TOutputFolder::~TOutputFolder() {
    posix::CloseDescriptor(handle_);
}

std::shared_ptr<const TOutputFolder> TOutputFolder::Open(const std::string& path, std::error_code& error) {
    const int handle = posix::OpenAt(AT_FDCWD, path.c_str(), kFolderFlags);
    if (handle < 0) {
        error = LastError();
        return nullptr;
    }
    error.clear();
    return std::shared_ptr<const TOutputFolder>(new TOutputFolder(handle, path));
}

std::shared_ptr<const TOutputFolder> TOutputFolder::Subfolder(const std::string& name, TPermissions permissions,
                                                              std::error_code& error, bool* made) const {
    if (!IsSingleName(name)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
    }
    int handle = posix::OpenAt(handle_, name.c_str(), kFolderFlags | O_NOFOLLOW);
    if (handle < 0 && errno == ENOENT) {
        // Made by other hands meanwhile is as good as made here.
        if (mkdirat(handle_, name.c_str(), static_cast<mode_t>(permissions)) == 0) {
            if (made != nullptr)
                *made = true;
        } else if (errno != EEXIST) {
            error = LastError();
            return nullptr;
        }
        handle = posix::OpenAt(handle_, name.c_str(), kFolderFlags | O_NOFOLLOW);
    }
    if (handle < 0) {
        error = SubfolderError(handle_, name.c_str());
        return nullptr;
    }
    error.clear();
    return std::shared_ptr<const TOutputFolder>(new TOutputFolder(handle, PathOf(name)));
}

bool TOutputFolder::StillHolds(const std::string& name, const TOutputFolder& folder) const {
    struct stat there {};
    struct stat held {};
    return fstatat(handle_, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode) &&
           fstat(folder.handle_, &held) == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino;
}

void TOutputFolder::Flush(std::error_code& error) const {
    error.clear();
    // The folder is held to be reached (O_PATH), which fsync() does not take.
    const posix::TDescriptor readable(posix::OpenAt(handle_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable) {
        // A folder the user may write into but not read (a drop box) is put on the disk with
        // everything else.
        if (errno != EACCES) {
            error = LastError();
            return;
        }
        sync();
        return;
    }
    if (fsync(readable.Get()) != 0 && errno != EINVAL)
        error = LastError();
}

ReadOnlyFile TOutputFolder::OpenFile(const std::string& name, std::error_code& error) const {
    return ReadOnlyFile::OfNewHandle(
        posix::OpenAt(handle_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY), nullptr,
        error);
}

} // namespace pondmark::platform
