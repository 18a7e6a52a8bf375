#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>

namespace pondmark::platform {

class WritableFile;

// Files written before they are made durable, and made durable together. A flush of a file costs
// a flush of the disk, which on many disks costs more than writing a small file: the files of a
// group are put on the disk by one flush of their file system for all that were written in full
// before it began (group commit), and each waits only for the first such flush that covers it.
// Files written one after the other and flushed afterwards, as a batch, share one flush. Where the
// system has no such flush, or a file is on another file system than the group's first, each
// file is flushed on its own.
class TFlushGroup {
public:
    // Takes note that every byte of `file` is written: a flush of the group begun afterwards
    // covers it. What is returned is what the file is flushed by.
    std::uint64_t Written(WritableFile& file);
    // Returns once every byte written to `file` before `written` was noted is on the disk;
    // otherwise with `error` set.
    void Flush(WritableFile& file, std::uint64_t written, std::error_code& error);

private:
    std::mutex mutex_;
    std::condition_variable flushed_;
    // The file system the group flushes, once it has met one; a flush of it covers no other.
    bool hasDevice_ = false;
    std::uint64_t device_ = 0;
    // Each file written takes a ticket; a flush begun after a ticket was taken covers it.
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
