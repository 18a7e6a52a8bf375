#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "hash/aligned_buffer.h"
#include "hash/read_counter.h"
#include "hash/stop_flag.h"
#include "hash/stream.h"
#include "platform/read_only_file.h"

namespace pondmark {

// A file read front to back, opened read-only while other processes may keep it open. It reads
// from the system in pieces of up to 1 MiB and hands them out in whatever sizes the caller asks
// for, so that small requests do not cost a system call each. With a stop flag, a read after
// the flag is set raises EStopped.
//
// A file on a disk is read as the length it had when it was opened. A pipe, a device of
// characters or a file the kernel makes up as it is read (whose listed length is not its length)
// is read to its end.
class TFileStream final : public TStream {
public:
    // When the open fails, IsOpen() is false and `error` holds the system's code.
    TFileStream(const platform::TFileLocation& file, std::error_code& error, const TStopFlag* stop = nullptr);
    // A file opened already, named `name` in messages.
    TFileStream(platform::ReadOnlyFile file, std::filesystem::path name, const TStopFlag* stop = nullptr);

    bool IsOpen() const { return file_.IsOpen(); }
    const std::filesystem::path& Name() const { return name_; }
    // What the file was when it was opened.
    const platform::TFileFacts& Facts() const { return file_.Facts(); }
    // The file read, for what else is to be asked of it without opening it again.
    const platform::ReadOnlyFile& File() const { return file_; }
    bool ReadsToEnd() const { return readsToEnd_; }
    // The length when the file was opened (a block device's length for a device).
    std::int64_t Size() const { return file_.Facts().Size; }
    std::uint64_t BytesRead() const { return position_; }

    // Raises EInOutError, naming the file, when the system reports a read error.
    std::size_t Read(std::span<std::uint8_t> into) override;
    // Reads the same file again from its start, as if it were just opened: the file read is the
    // one opened, whatever has its name now. Raises EInOutError, naming the file, when it cannot.
    void Rewind();

    // After the last read of a file read by its length: raises, naming the file, when fewer
    // bytes came than it had when it was opened, or when its length or its modification time
    // changed meanwhile. A digest of such bytes would describe no state the file was ever in.
    void RequireCompleteRead() const;

private:
    std::size_t ReadFromFile(std::span<std::uint8_t> into);
    std::size_t ReadAhead();

    std::filesystem::path name_;
    platform::ReadOnlyFile file_;
    bool readsToEnd_ = false;
    std::uint64_t position_ = 0; // bytes handed out so far
    std::uint64_t fetched_ = 0;  // bytes read from the file so far
    const TStopFlag* stop_;
    // Where the reads are counted for a window that shows them; none when nobody counts.
    TReadCounter* counter_;
    // Read ahead from the file: bytes [aheadStart_, aheadEnd_) are not handed out yet.
    TReadBuffer ahead_;
    std::size_t aheadCapacity_ = 0;
    std::size_t aheadStart_ = 0;
    std::size_t aheadEnd_ = 0;
};

// Whether a stream's source is read to its end, not to a length known at the open.
bool IsReadToEnd(const platform::TFileFacts& facts);

} // namespace pondmark
