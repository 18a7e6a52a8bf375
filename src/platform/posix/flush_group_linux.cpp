// Linux: syncfs(), which puts a whole file system on the disk, and which glibc declares for Linux
// alone; statfs() tells which file systems it really reaches.
#include "platform/flush_group.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "platform/output_folder.h"
#include "platform/posix/descriptor.h"
#include "platform/writable_file.h"

namespace pondmark::platform {
namespace {

// The ticket of a file that the group's flushes do not cover: it is flushed on its own.
constexpr std::uint64_t kFlushedAlone = 0;

// The file systems whose syncfs() writes back every file and then flushes the disk's cache. FUSE
// does not pass it on to the file system it serves, nor do network file systems always reach the
// server's disk; there each file is flushed itself.
bool WholeFlushReachesDisk(int handle) {
    struct statfs facts {};
    if (fstatfs(handle, &facts) != 0)
        return false;
    switch (static_cast<unsigned long>(facts.f_type)) {
    case 0xef53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683e: // btrfs
        return true;
    default:
        return false;
    }
}

} // namespace

std::uint64_t TFlushGroup::Written(WritableFile& file) {
    struct stat facts {};
    if (fstat(file.handle_, &facts) != 0)
        return kFlushedAlone;
    const std::lock_guard lock(mutex_);
    if (!hasDevice_) {
        hasDevice_ = true;
        device_ = facts.st_dev;
        flushesWhole_ = WholeFlushReachesDisk(file.handle_);
    }
    if (!flushesWhole_ || facts.st_dev != device_)
        return kFlushedAlone;
    return ++tickets_;
}

void TFlushGroup::Flush(WritableFile& file, std::uint64_t written, std::error_code& error) {
    if (written == kFlushedAlone) {
        file.SyncData(error);
        return;
    }
    std::unique_lock lock(mutex_);
    while (covered_ < written) {
        if (flushing_) {
            flushed_.wait(lock);
            continue;
        }
        // This thread flushes for every ticket taken so far: their bytes were all written before.
        flushing_ = true;
        const std::uint64_t through = tickets_;
        const std::uint64_t from = covered_;
        lock.unlock();
        const bool done = syncfs(file.handle_) == 0;
        const std::error_code why = done ? std::error_code() : posix::LastError();
        lock.lock();
        flushing_ = false;
        covered_ = through;
        if (!done) {
            if (!failure_)
                failedFrom_ = from;
            failedTo_ = through;
            failure_ = why;
        }
        flushed_.notify_all();
    }
    if (written > failedFrom_ && written <= failedTo_)
        error = failure_;
    else
        error.clear();
}

void TFlushGroup::FlushNames(const std::vector<const TOutputFolder*>& folders, std::error_code& error) {
    error.clear();
    if (folders.empty())
        return;
    bool whole = false;
    {
        const std::lock_guard lock(mutex_);
        whole = hasDevice_ && flushesWhole_;
    }
    for (const TOutputFolder* folder : folders) {
        struct stat facts {};
        whole = whole && fstat(folder->Handle(), &facts) == 0 && facts.st_dev == device_;
    }
    if (whole) {
        // The folders are held to be reached (O_PATH), which syncfs() does not take.
        const posix::TDescriptor readable(
            posix::OpenAt(folders.front()->Handle(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (readable) {
            if (syncfs(readable.Get()) != 0)
                error = posix::LastError();
            return;
        }
    }
    for (const TOutputFolder* folder : folders) {
        folder->Flush(error);
        if (error)
            return;
    }
}

} // namespace pondmark::platform
