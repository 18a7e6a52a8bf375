#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <memory>

#include "hash/stop_flag.h"
#include "hash/stream.h"
#include "platform/read_only_file.h"

namespace pondmark {

// A file read front to back, opened read-only while other processes may keep it open. It reads
// from the system in pieces of up to 1 MiB and hands them out in whatever sizes the caller asks
// for, so that small requests do not cost a system call each. With a stop flag, a read after
// the flag is set raises EStopped.
class TFileStream final : public TStream {
public:
    // When the open fails, IsOpen() is false and `error` holds the system's code.
    TFileStream(const std::filesystem::path& name, std::error_code& error, const TStopFlag* stop = nullptr);

    bool IsOpen() const { return file_.IsOpen(); }
    // The length when the file was opened (a block device's length for a device).
    std::int64_t Size() const { return size_; }

    // Raises EInOutError, naming the file, when the system reports a read error.
    std::size_t Read(std::span<std::uint8_t> into) override;

    // Raises when fewer bytes came than the file had when it was opened.
    void RequireWholeFileRead() const;

private:
    std::size_t ReadFromFile(std::span<std::uint8_t> into);
    std::size_t ReadAhead();

    std::filesystem::path name_;
    platform::ReadOnlyFile file_;
    std::int64_t size_ = 0;
    std::uint64_t position_ = 0; // bytes handed out so far
    const TStopFlag* stop_;
    // Read ahead from the file: bytes [aheadStart_, aheadEnd_) are not handed out yet.
    std::unique_ptr<std::uint8_t[]> ahead_;
    std::size_t aheadCapacity_ = 0;
    std::size_t aheadStart_ = 0;
    std::size_t aheadEnd_ = 0;
};

} // namespace pondmark
