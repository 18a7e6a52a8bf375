#include "platform/read_only_file.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/directory_listing.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/pseudo_file_system.h"

namespace pondmark::platform {
namespace {

using posix::LastError;
using posix::RetriedOnInterrupt;

// How long a read waits for a pipe or a device before it looks at the stop flag again.
constexpr int kWaitMilliseconds = 100;

int OpenLocation(const TFileLocation& file, int flags) {
    if (!file.FollowsLink())
        flags |= O_NOFOLLOW;
    if (const TOpenFolder* folder = file.Folder())
        return posix::OpenAt(folder->Handle(), file.NameInFolder().c_str(), flags);
    return posix::OpenAt(AT_FDCWD, file.Path().c_str(), flags);
}

// A read of a pipe or a device waits in poll(), so that a stop can end a wait for bytes that
// may never come. The kernel's own files are read without waiting: a log that is read as it is
// written has no end, and its read fails instead.
bool WaitsForBytes(const TFileFacts& facts) {
    return facts.Kind != TFileKind::Regular && facts.Kind != TFileKind::BlockDevice &&
           facts.Kind != TFileKind::Directory;
}

// Waits until `handle` has bytes or has ended; false, with `error` set, when a stop came first
// or the wait failed.
bool WaitForBytes(int handle, std::error_code& error, const std::atomic<bool>* stop) {
    for (;;) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            error = std::make_error_code(std::errc::operation_canceled);
            return false;
        }
        pollfd watched{handle, POLLIN, 0};
        const int ready = poll(&watched, 1, kWaitMilliseconds);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR) {
            error = LastError();
            return false;
        }
    }
}

} // namespace

void ReadOnlyFile::Close() {
    if (owned_)
        posix::CloseDescriptor(handle_);
    handle_ = kNoHandle;
}

ReadOnlyFile ReadOnlyFile::Open(const TFileLocation& file, std::error_code& error) {
    // Never waiting in the open: a pipe without a writer would hold it for good. O_NONBLOCK
    // changes nothing for files and block devices; their reads wait for the disk as ever.
    return OfNewHandle(OpenLocation(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY), file.Folder(), error);
}

ReadOnlyFile ReadOnlyFile::OfNewHandle(TNativeHandle newHandle, const TOpenFolder* folder, std::error_code& error) {
    posix::TDescriptor handle(newHandle);
    struct stat info {};
    if (!handle || fstat(handle.Get(), &info) != 0) {
        error = LastError();
        return {};
    }
    TFileFacts facts = posix::FactsOfStatus(info, handle.Get());
    facts.OnPseudoFileSystem = posix::IsOnPseudoFileSystem(folder, info, handle.Get());
    error.clear();
    return ReadOnlyFile(handle.Release(), facts, true);
}

ReadOnlyFile ReadOnlyFile::StandardInput(std::error_code& error) {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) {
        error = LastError();
        return {};
    }
    TFileFacts facts = posix::FactsOfStatus(info, STDIN_FILENO);
    facts.OnPseudoFileSystem = posix::IsOnPseudoFileSystem(nullptr, info, STDIN_FILENO);
    error.clear();
    return ReadOnlyFile(STDIN_FILENO, facts, false);
}

std::optional<TFileFacts> ReadOnlyFile::CurrentFacts(std::error_code& error) const {
    struct stat info {};
    if (fstat(handle_, &info) != 0) {
        error = LastError();
        return std::nullopt;
    }
    TFileFacts facts = posix::FactsOfStatus(info, handle_);
    facts.OnPseudoFileSystem = facts_.OnPseudoFileSystem;
    return facts;
}

void ReadOnlyFile::Rewind(std::error_code& error) {
    error.clear();
    if (lseek(handle_, 0, SEEK_SET) != 0)
        error = LastError();
}

void ReadOnlyFile::AdviseSequentialReading() {
    posix_fadvise(handle_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

std::size_t ReadOnlyFile::Read(std::span<std::uint8_t> into, std::error_code& error, const std::atomic<bool>* stop) {
    error.clear();
    const bool waits = WaitsForBytes(facts_);
    std::size_t done = 0;
    while (done < into.size()) {
        if (waits && !WaitForBytes(handle_, error, stop))
            break;
        const ssize_t got = RetriedOnInterrupt([&] { return read(handle_, into.data() + done, into.size() - done); });
        if (got <= 0) {
            if (got < 0)
                error = LastError();
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::optional<TFileFacts> FileFactsOf(const TFileLocation& file, std::error_code& error) {
    if (file.ListedFacts()) {
        error.clear();
        return file.ListedFacts();
    }
    const TOpenFolder* folder = file.Folder();
    const int follow = file.FollowsLink() ? 0 : AT_SYMLINK_NOFOLLOW;
    struct stat info {};
    if ((folder != nullptr ? fstatat(folder->Handle(), file.NameInFolder().c_str(), &info, follow)
                           : fstatat(AT_FDCWD, file.Path().c_str(), &info, follow)) != 0) {
        error = LastError();
        return std::nullopt;
    }
    TFileFacts facts = posix::FactsOfStatus(info, -1);
    if (folder != nullptr && folder->Identity().Device == static_cast<std::uint64_t>(info.st_dev)) {
        facts.OnPseudoFileSystem = folder->OnPseudoFileSystem();
    } else {
        // O_PATH reads nothing and needs no permission to read.
        const posix::TDescriptor handle(OpenLocation(file, O_PATH | O_CLOEXEC));
        facts.OnPseudoFileSystem = handle && posix::IsOnPseudoFileSystem(handle.Get());
    }
    if (facts.Kind == TFileKind::BlockDevice) {
        std::error_code unreadable;
        if (const ReadOnlyFile device = ReadOnlyFile::Open(file, unreadable); device.IsOpen())
            facts.Size = device.Facts().Size;
    }
    error.clear();
    return facts;
}

} // namespace pondmark::platform
