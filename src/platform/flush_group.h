#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <vector>

namespace pondmark::platform {

class TOutputFolder;
class WritableFile;

// Files written before they are made durable, and made durable together. A flush of a file costs
// a flush of the disk, which on many disks costs more than writing a small file: where a flush of
// a whole file system really puts it on the disk (ext4, xfs, btrfs), the files of a group are put
// on the disk by one such flush for all that were written in full before it began (group commit),
// and each waits only for the first such flush that covers it. Files written one after the other
// and flushed afterwards, as a batch, share one flush. Anywhere else (FUSE, network and unknown
// file systems, which such a flush may not reach), or for a file on another file system than the
// group's first, each file is flushed on its own.
class TFlushGroup {
public:
    // Takes note that every byte of `file` is written: a flush of the group begun afterwards
    // covers it. What is returned is what the file is flushed by.
    std::uint64_t Written(WritableFile& file);
    // Returns once every byte written to `file` before `written` was noted is on the disk;
    // otherwise with `error` set.
    void Flush(WritableFile& file, std::uint64_t written, std::error_code& error);
    // Puts on the disk what was named in `folders` (files named, folders made): by one flush of
    // the group's file system where that reaches the disk and every folder is on it, otherwise by
    // a flush of each folder.
    void FlushNames(const std::vector<const TOutputFolder*>& folders, std::error_code& error);

private:
    std::mutex mutex_;
    std::condition_variable flushed_;
    // The file system the group flushes, once it has met one; a flush of it covers no other.
    // Whether it is one whose whole flush reaches the disk.
    bool hasDevice_ = false;
    std::uint64_t device_ = 0;
    bool flushesWhole_ = false;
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
