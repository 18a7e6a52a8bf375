/*
 * Writes files in two ways: straight into a named file or standard output, or as a replacement
 * that takes its target's name only once it is complete. A replacement starts as a file without a
 * name where the system allows it, otherwise under a hidden name beside its target. The caller
 * writes through the WritableFile inside it, may sync and read it back, and then names it. Until
 * that succeeds, the earlier file stays untouched, and the destructor removes a hidden name left
 * over.
 */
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
using posix::RetriedOnInterrupt;

// Where a target that is a link leads; the target itself otherwise.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
    // An error counts as "not a link". For a link that leads nowhere canonical() fails, and the
    // link's own path is used, so the new file takes the link's place.
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error))
        return target;
    const std::filesystem::path resolved = std::filesystem::canonical(target, error);
    return error ? target : resolved;
}

// A hidden name for a file to be named `target` that no other file has: ".TARGET." and random
// letters. A TARGET near the longest a name may be is cut, so that the name is never too long.
std::string FreshNameFor(const std::string& target) {
    // One generator for each thread, so that threads making names at the same time need no lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t kNameBytesKept = 200;
    // At most 200 bytes of the target, two dots and 8 letters make 210 bytes, below the usual
    // limit of 255. The array's closing NUL is left out of the draw, which leaves 36 characters.
    std::string name(1, '.');
    name.append(target, 0, kNameBytesKept).push_back('.');
    for (int i = 0; i < 8; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

constexpr int kAttempts = 100;

// Links the unnamed file `handle` in `folder` under a fresh hidden name; that name, or empty
// with errno set.
std::string LinkUnderFreshName(int handle, int folder, const std::string& target) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string fresh = FreshNameFor(target);
        if (posix::NameUnnamedFile(handle, folder, fresh.c_str()))
            return fresh;
        // Only a taken name is worth another try; any other failure would come again, and its
        // errno is left for the caller.
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

WritableFile::~WritableFile() {
    if (owned_)
        posix::CloseDescriptor(handle_);
}

WritableFile WritableFile::Create(const std::filesystem::path& name, std::error_code& error) {
    // O_TRUNC empties an existing file at once: a write that fails later cannot bring its old
    // contents back.
    const int handle = posix::OpenAt(AT_FDCWD, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle < 0) {
        error = LastError();
        return WritableFile(kNoHandle, true);
    }
    error.clear();
    return WritableFile(handle, true);
}

WritableFile WritableFile::StandardOutput() {
    // Not owned, so neither the destructor nor Close() closes the process's standard output.
    return WritableFile(STDOUT_FILENO, false);
}

void WritableFile::Write(std::string_view bytes, std::error_code& error) {
    error.clear();
    while (!bytes.empty()) {
        // One write() may take only part of the bytes: if 4 of 10 are taken, the loop goes on with
        // the remaining 6.
        const ssize_t written = RetriedOnInterrupt([&] { return write(handle_, bytes.data(), bytes.size()); });
        if (written < 0) {
            error = LastError();
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WritableFile::Skip(std::uint64_t bytes, std::error_code& error) {
    error.clear();
    // Moving the position writes nothing and does not lengthen the file. After 4096 bytes written
    // and 4096 skipped the size is still 4096, until a later write or EndHere() makes it 8192 with
    // zeros in the gap.
    if (lseek(handle_, static_cast<off_t>(bytes), SEEK_CUR) < 0)
        error = LastError();
}

void WritableFile::EndHere(std::error_code& error) {
    error.clear();
    const off_t here = lseek(handle_, 0, SEEK_CUR);
    if (here < 0 || ftruncate(handle_, here) != 0)
        error = LastError();
}

void WritableFile::StartPuttingOnDisk(std::uint64_t offset, std::uint64_t bytes) {
#if defined(__linux__)
    // Starts the writing without waiting for it and drops the result; Sync() or SyncData() is
    // still needed to know that the bytes are on the disk.
    sync_file_range(handle_, static_cast<off_t>(offset), static_cast<off_t>(bytes), SYNC_FILE_RANGE_WRITE);
#else
    (void)offset;
    (void)bytes;
#endif
}

void WritableFile::Sync(std::error_code& error) {
    error.clear();
    if (fsync(handle_) != 0)
        error = LastError();
}

void WritableFile::SyncData(std::error_code& error) {
    error.clear();
    if (fdatasync(handle_) != 0)
        error = LastError();
}

void WritableFile::Close(std::error_code& error) {
    error.clear();
    if (handle_ != kNoHandle && owned_ && close(handle_) != 0)
        error = LastError();
    // Forgotten even when close() fails: Linux has released the number by then, and closing it
    // again could hit a file opened since.
    handle_ = kNoHandle;
}

TReplacementFile::~TReplacementFile() {
    if (!committed_ && !fresh_.empty() && folder_)
        unlinkat(folder_->Handle(), fresh_.c_str(), 0);
}

TReplacementFile TReplacementFile::Create(const std::filesystem::path& target, std::error_code& error) {
    const std::filesystem::path resolved = ResolvedTarget(target);
    struct stat existing {};
    // The file that takes an earlier one's place keeps what others may do with it.
    const bool replacesFile = stat(resolved.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    // The mask drops the file type: a mode of 0100644 gives 0644.
    const TPermissions permissions = replacesFile ? existing.st_mode & 07777 : LessUmask(0666);
    // A bare name such as "out.txt" has no parent path, so its folder is the current one.
    const std::filesystem::path folderPath = resolved.has_parent_path() ? resolved.parent_path() : ".";
    std::shared_ptr<const TOutputFolder> folder = TOutputFolder::Open(folderPath.native(), error);
    if (!folder)
        return NotOpen(nullptr);
    return CreateIn(std::move(folder), resolved.filename().native(), permissions, error);
}

TReplacementFile TReplacementFile::CreateIn(std::shared_ptr<const TOutputFolder> folder, const std::string& name,
                                            TPermissions permissions, std::error_code& error) {
    if (!IsSingleName(name)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return NotOpen(std::move(folder));
    }
    const int unnamed = posix::OpenUnnamedFile(folder->Handle());
    // Whatever the reason for a failure here, the hidden name is tried next, and the error
    // reported is the one from that attempt.
    if (unnamed >= 0) {
        error.clear();
        return TReplacementFile(WritableFile(unnamed, true), std::move(folder), {}, name, permissions);
    }
    for (int attempt = 0;; ++attempt) {
        const std::string fresh = FreshNameFor(name);
        // O_EXCL keeps this from opening a file that is already there, and mode 0600 keeps others
        // out until Complete() sets the final permissions. Reading is asked for as well because
        // ReadBack() uses this same descriptor.
        const int handle = posix::OpenAt(folder->Handle(), fresh.c_str(),
                                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (handle >= 0) {
            error.clear();
            return TReplacementFile(WritableFile(handle, true), std::move(folder), fresh, name, permissions);
        }
        if (errno != EEXIST || attempt == kAttempts) {
            error = LastError();
            return NotOpen(std::move(folder));
        }
    }
}

void TReplacementFile::SyncAndEvict(std::error_code& error, TFlushGroup* flushes) {
    PutOnDisk(error, flushes);
    // Only pages that are on the disk can be dropped; after the sync, all of them are.
    if (!error)
        posix_fadvise(file_.handle_, 0, 0, POSIX_FADV_DONTNEED);
}

ReadOnlyFile TReplacementFile::ReadBack(std::error_code& error) {
    struct stat info {};
    if (lseek(file_.handle_, 0, SEEK_SET) != 0 || fstat(file_.handle_, &info) != 0) {
        error = LastError();
        return {};
    }
    error.clear();
    // The result borrows the descriptor, so it must not be used after this file is closed. Both
    // share one position: reading moves the place where a further write would land.
    return ReadOnlyFile(file_.handle_, posix::FactsOfStatus(info, -1), false);
}

void TReplacementFile::Complete(std::error_code& error) {
    error.clear();
    if (fchmod(file_.handle_, static_cast<mode_t>(permissions_)) != 0)
        error = LastError();
    else if (!synced_)
        PutOnDisk(error, nullptr);
}

void TReplacementFile::Name(TExisting existing, std::error_code& error) {
    const bool replacing = existing == TExisting::Replace;
    // Permissions and contents are settled before the target's name is touched, so a failure up to
    // here leaves the earlier file in place.
    Complete(error);
    if (error)
        return;
    const int folder = folder_->Handle();
    const char* target = target_.c_str();
    if (fresh_.empty()) {
        // A link never replaces: a file to be replaced is linked beside its target first, then
        // renamed over it.
        if (!posix::NameUnnamedFile(file_.handle_, folder, target)) {
            if (errno != EEXIST || !replacing) {
                error = LastError();
                return;
            }
            const std::string fresh = LinkUnderFreshName(file_.handle_, folder, target_.native());
            if (fresh.empty() || renameat(folder, fresh.c_str(), folder, target) != 0) {
                error = LastError();
                // This name is not kept in fresh_, so the destructor would not remove it. The
                // error is taken first, as unlinkat() may change errno.
                if (!fresh.empty())
                    unlinkat(folder, fresh.c_str(), 0);
                return;
            }
        }
        committed_ = true;
        // Every byte is on the disk already: closing cannot lose any.
        std::error_code flushed;
        file_.Close(flushed);
        return;
    }
    file_.Close(error);
    // committed_ is still false here, so the destructor removes the hidden file after a failed
    // close or rename.
    if (error)
        return;
    if (replacing) {
        // The rename swaps the files in one step: whoever opens the target gets the old file or
        // the new one, never a missing name.
        if (renameat(folder, fresh_.c_str(), folder, target) != 0) {
            error = LastError();
            return;
        }
    } else if (!posix::RenameWithoutReplacing(folder, fresh_.c_str(), target)) {
        error = LastError();
        // A file system that cannot rename so still makes links, which never replace a file.
        if (error != std::errc::invalid_argument && error != std::errc::function_not_supported)
            return;
        if (linkat(folder, fresh_.c_str(), folder, target, 0) != 0) {
            error = LastError();
            return;
        }
        // Both names now lead to the same file, so only the hidden one goes. The error still holds
        // the refused rename and has to be cleared for the link to count as success.
        unlinkat(folder, fresh_.c_str(), 0);
        error.clear();
    }
    committed_ = true;
}

} // namespace pondmark::platform
