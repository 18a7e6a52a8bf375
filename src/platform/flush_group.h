#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>

namespace pondmark::platform {

class WritableFile;

// Files written at the same time, made durable together. A flush of a file costs a flush of the
// disk, which on many disks costs more than writing a small file: files written side by side are
// put on the disk by one flush of their file system for all that were written before it began
// (group commit), and each waits only for the first such flush that covers it. Where the system
// has no such flush, each file is flushed on its own.
class TFlushGroup {
public:
    // Returns once every byte written to `file` before the call is on the disk; otherwise with
    // `error` set.
    void Flush(WritableFile& file, std::error_code& error);

private:
    std::mutex mutex_;
    std::condition_variable flushed_;
    // Each call takes a ticket; a flush begun after a ticket was taken covers it.
    std::uint64_t tickets_ = 0;
    std::uint64_t covered_ = 0;
    bool flushing_ = false;
    // The tickets from the first flush that failed on, and why the last one failed: a copy whose
    // flush may have failed is never taken for one on the disk.
    std::uint64_t failedFrom_ = 0;
    std::uint64_t failedTo_ = 0;
    std::error_code failure_;
};

} // namespace pondmark::platform
