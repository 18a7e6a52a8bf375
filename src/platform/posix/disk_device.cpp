#include "platform/disk_device.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/descriptor.h"

namespace pondmark::platform {
namespace {

class TPosixDisk final : public TDiskDevice {
public:
    bool Open(const std::filesystem::path& device, std::error_code& error) override {
        Close();
        // Never waiting in the open: a pipe named by mistake would hold it for good.
        handle_ =
            posix::TDescriptor(posix::OpenAt(AT_FDCWD, device.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!handle_) {
            error = posix::LastError();
            return false;
        }
        posix_fadvise(handle_.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        error.clear();
        return true;
    }

    std::optional<std::int64_t> LengthInBytes() override {
        struct stat info {};
        if (fstat(handle_.Get(), &info) != 0)
            return std::nullopt;
        if (S_ISBLK(info.st_mode))
            return posix::BlockDeviceLength(handle_.Get());
        if (S_ISREG(info.st_mode))
            return static_cast<std::int64_t>(info.st_size);
        return std::nullopt;
    }

    void SeekToStart() override { lseek(handle_.Get(), 0, SEEK_SET); }

    std::int64_t ReadBlock(std::span<std::uint8_t> into) override {
        const ssize_t got = posix::RetriedOnInterrupt([&] { return read(handle_.Get(), into.data(), into.size()); });
        return got < 0 ? -1 : static_cast<std::int64_t>(got);
    }

    void Close() override { handle_ = posix::TDescriptor(); }

private:
    posix::TDescriptor handle_;
};

} // namespace

std::unique_ptr<TDiskDevice> NewPhysicalDisk() {
    return std::make_unique<TPosixDisk>();
}

} // namespace pondmark::platform
