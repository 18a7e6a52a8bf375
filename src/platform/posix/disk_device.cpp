#include "platform/disk_device.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/descriptor.h"
#include "platform/posix/disk_service.h"

namespace pondmark::platform {
namespace {

// Whether `handle` is the block device `device`, open for reading only.
bool IsReadOnlyDevice(int handle, const struct stat& device) {
    struct stat info {};
    const int flags = fcntl(handle, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) == O_RDONLY && fstat(handle, &info) == 0 && S_ISBLK(info.st_mode) &&
           info.st_rdev == device.st_rdev;
}

class TPosixDisk final : public TDiskDevice {
public:
    bool Open(const std::filesystem::path& device, TDiskOpenError& error, const TWhileOpening& whileWaiting) override {
        Close();
        // Never waiting in the open: a pipe named by mistake would hold it for good.
        handle_ =
            posix::TDescriptor(posix::OpenAt(AT_FDCWD, device.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        error = {};
        if (!handle_) {
            error.Code = posix::LastError();
            if (IsRefusedForRights(error.Code))
                AskDiskService(device, error, whileWaiting);
        }
        if (!handle_)
            return false;
        posix_fadvise(handle_.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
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
    // A block device the user may not open is asked of the disk service, which the system's rules
    // let give it to users who may not open it themselves.
    void AskDiskService(const std::filesystem::path& device, TDiskOpenError& error, const TWhileOpening& whileWaiting) {
        struct stat info {};
        if (stat(device.c_str(), &info) != 0 || !S_ISBLK(info.st_mode))
            return;
        posix::TDiskServiceAnswer answer = posix::OpenThroughDiskService(device.c_str(), whileWaiting);
        if (answer.Device && !IsReadOnlyDevice(answer.Device.Get(), info)) {
            error.ServiceRefusal = "it gave something other than the device, open for reading only";
            return;
        }
        handle_ = std::move(answer.Device);
        error.ServiceRefusal = std::move(answer.Refusal);
        if (handle_)
            error = {};
    }

    posix::TDescriptor handle_;
};

} // namespace

std::unique_ptr<TDiskDevice> NewPhysicalDisk() {
    return std::make_unique<TPosixDisk>();
}

} // namespace pondmark::platform
