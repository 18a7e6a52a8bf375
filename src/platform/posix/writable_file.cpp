#include "platform/writable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/descriptor.h"

namespace pondmark::platform {
namespace {

using posix::LastError;

// Where a target that is a link leads; the target itself otherwise.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error))
        return target;
    const std::filesystem::path resolved = std::filesystem::canonical(target, error);
    return error ? target : resolved;
}

// A name beside the target that no other file has: ".NAME." and random letters. A NAME near the
// longest a name may be is cut, so that the new file's name is never too long for the folder.
std::filesystem::path FreshNameBeside(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t kNameBytesKept = 200;
    std::string name(1, '.');
    name.append(target.filename().native(), 0, kNameBytesKept).push_back('.');
    for (int i = 0; i < 8; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return target.parent_path() / name;
}

} // namespace

WritableFile::~WritableFile() {
    if (owned_)
        posix::CloseDescriptor(handle_);
}

WritableFile WritableFile::Create(const std::filesystem::path& name, std::error_code& error) {
    const int handle = posix::OpenAt(AT_FDCWD, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle < 0) {
        error = LastError();
        return WritableFile(kNoHandle, true);
    }
    error.clear();
    return WritableFile(handle, true);
}

WritableFile WritableFile::StandardOutput() { return WritableFile(STDOUT_FILENO, false); }

void WritableFile::Write(std::string_view bytes, std::error_code& error) {
    error.clear();
    while (!bytes.empty()) {
        const ssize_t written = write(handle_, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno != EINTR) {
            error = LastError();
            return;
        }
    }
}

void WritableFile::Sync(std::error_code& error) {
    error.clear();
    if (fsync(handle_) != 0)
        error = LastError();
}

void WritableFile::Close(std::error_code& error) {
    error.clear();
    if (handle_ != kNoHandle && owned_ && close(handle_) != 0)
        error = LastError();
    handle_ = kNoHandle;
}

TReplacementFile::~TReplacementFile() {
    if (!committed_ && !fresh_.empty())
        unlink(fresh_.c_str());
}

TReplacementFile TReplacementFile::Create(const std::filesystem::path& target, std::error_code& error) {
    const std::filesystem::path resolved = ResolvedTarget(target);
    struct stat existing {};
    const bool replaces = stat(resolved.c_str(), &existing) == 0;
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path fresh = FreshNameBeside(resolved);
        const int handle =
            posix::OpenAt(AT_FDCWD, fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (handle >= 0) {
            // The file that takes an earlier one's place keeps what others may do with it.
            if (replaces && S_ISREG(existing.st_mode))
                fchmod(handle, existing.st_mode & 07777);
            error.clear();
            return TReplacementFile(WritableFile(handle, true), fresh, resolved);
        }
        if (errno != EEXIST || attempt == 100) {
            error = LastError();
            return TReplacementFile(WritableFile(WritableFile::kNoHandle, true), {}, resolved);
        }
    }
}

void TReplacementFile::SyncAndEvict(std::error_code& error) {
    file_.Sync(error);
    if (error)
        return;
    synced_ = true;
    // Only pages that are on the disk can be dropped; after the sync, all of them are.
    posix_fadvise(file_.handle_, 0, 0, POSIX_FADV_DONTNEED);
}

void TReplacementFile::Commit(std::error_code& error) {
    SyncAndClose(error);
    if (!error && rename(fresh_.c_str(), target_.c_str()) != 0)
        error = LastError();
    if (!error)
        committed_ = true;
}

void TReplacementFile::CommitWithoutReplacing(std::error_code& error) {
    SyncAndClose(error);
    if (error)
        return;
    if (!posix::RenameWithoutReplacing(fresh_.c_str(), target_.c_str())) {
        error = LastError();
        // A file system that cannot rename so still makes links, which never replace a file.
        if (error != std::errc::invalid_argument && error != std::errc::function_not_supported)
            return;
        if (link(fresh_.c_str(), target_.c_str()) != 0) {
            error = LastError();
            return;
        }
        unlink(fresh_.c_str());
        error.clear();
    }
    committed_ = true;
}

} // namespace pondmark::platform
