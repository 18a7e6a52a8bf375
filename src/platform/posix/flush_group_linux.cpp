// Linux: syncfs(), which puts a whole file system on the disk, and which glibc declares for Linux
// alone.
#include "platform/flush_group.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/descriptor.h"
#include "platform/writable_file.h"

namespace pondmark::platform {
namespace {

// The ticket of a file that the group's flushes do not cover: it is flushed on its own.
constexpr std::uint64_t kFlushedAlone = 0;

} // namespace

std::uint64_t TFlushGroup::Written(WritableFile& file) {
    struct stat facts {};
    if (fstat(file.handle_, &facts) != 0)
        return kFlushedAlone;
    const std::lock_guard lock(mutex_);
    if (!hasDevice_) {
        hasDevice_ = true;
        device_ = facts.st_dev;
    }
    if (facts.st_dev != device_)
        return kFlushedAlone;
    return ++tickets_;
}

void TFlushGroup::Flush(WritableFile& file, std::uint64_t written, std::error_code& error) {
    if (written == kFlushedAlone) {
        file.Sync(error);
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

} // namespace pondmark::platform
