#include "platform/read_only_file.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pondmark::platform {
namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

// A block device's directory entry reports 0 bytes; its length comes from the driver.
std::int64_t SizeOfOpenHandle(int handle, std::error_code& error) {
    struct stat info {};
    if (fstat(handle, &info) != 0) {
        error = LastError();
        return -1;
    }
    if (!S_ISBLK(info.st_mode))
        return info.st_size;
    std::uint64_t length = 0;
    if (ioctl(handle, BLKGETSIZE64, &length) != 0) {
        error = LastError();
        return -1;
    }
    return static_cast<std::int64_t>(length);
}

} // namespace

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0)
            close(handle_);
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ >= 0)
        close(handle_);
}

ReadOnlyFile ReadOnlyFile::Open(const std::filesystem::path& name, std::error_code& error) {
    int handle;
    do
        handle = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        error = LastError();
        return {};
    }
    error.clear();
    return ReadOnlyFile(handle);
}

void ReadOnlyFile::AdviseSequentialReading() { posix_fadvise(handle_, 0, 0, POSIX_FADV_SEQUENTIAL); }

std::int64_t ReadOnlyFile::Size(std::error_code& error) const {
    error.clear();
    return SizeOfOpenHandle(handle_, error);
}

std::size_t ReadOnlyFile::Read(std::span<std::uint8_t> into, std::error_code& error) {
    error.clear();
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = read(handle_, into.data() + done, into.size() - done);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = LastError();
            break;
        }
    }
    return done;
}

std::int64_t FileSizeByName(const std::filesystem::path& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0)
        return -1;
    if (!S_ISBLK(info.st_mode))
        return info.st_size;
    std::error_code error;
    ReadOnlyFile device = ReadOnlyFile::Open(name, error);
    return device.IsOpen() ? device.Size(error) : -1;
}

} // namespace pondmark::platform
