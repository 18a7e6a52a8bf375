// Linux: syncfs(), which puts a whole file system on the disk, and which glibc declares for Linux
// alone.
#include "platform/flush_group.h"

#include <unistd.h>

#include "platform/posix/descriptor.h"
#include "platform/writable_file.h"

namespace pondmark::platform {

void TFlushGroup::Flush(WritableFile& file, std::error_code& error) {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = ++tickets_;
    while (covered_ < ticket) {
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
    if (ticket > failedFrom_ && ticket <= failedTo_)
        error = failure_;
    else
        error.clear();
}

} // namespace pondmark::platform
