#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace pondmark::platform {

// A file opened for reading only, while other processes may go on reading (and writing) it.
// Block devices are files like any other; their length is the device's length.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // On failure the result is not open and `error` holds the system's code.
    static ReadOnlyFile Open(const std::filesystem::path& name, std::error_code& error);

    bool IsOpen() const { return handle_ >= 0; }

    // Tells the system that the file will be read front to back once, so that it reads ahead
    // generously; worth its call for large files only.
    void AdviseSequentialReading();

    // Length in bytes at this moment; -1 with `error` set when it cannot be found.
    std::int64_t Size(std::error_code& error) const;

    // Fills `into` from the current position. Returns fewer bytes than asked only at the end of
    // the file, or when a read fails: then `error` holds the system's code.
    std::size_t Read(std::span<std::uint8_t> into, std::error_code& error);

private:
    explicit ReadOnlyFile(int handle) : handle_(handle) {}
    int handle_ = -1;
};

// The length of the named file as its directory entry reports it (for a block device, the
// device's length); -1 when there is no such file or the length cannot be found.
std::int64_t FileSizeByName(const std::filesystem::path& name);

} // namespace pondmark::platform
