/*
 * Reads a disk, or a file in its place, from front to back through one owned handle. The length,
 * seek and read calls all work on the handle that Open stored, so Open must have succeeded first.
 * Reads advance that handle's file position and SeekToStart takes it back to zero for another
 * pass.
 */
#include "platform/disk_device.h"

#include <windows.h>

#include <winioctl.h>

#include "platform/windows/handle_facts.h"
#include "platform/windows/long_path_name.h"

namespace pondmark::platform {
namespace {

// \\.\PHYSICALDRIVEn, or a file standing in for a disk. Anything else that opens (a folder, say)
// has no length.
class TWindowsDisk final : public TDiskDevice {
public:
    bool Open(const std::filesystem::path& device, TDiskOpenError& error, const TWhileOpening&) override {
        // Lets go of the earlier device first, so a failed open leaves no old handle behind.
        Close();
        handle_ = windows::THandle(CreateFileW(windows::LongPathOfPath(device).c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                               FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!handle_) {
            error = {windows::LastError(), {}};
            return false;
        }
        error = {};
        return true;
    }

    std::optional<std::int64_t> LengthInBytes() override {
        GET_LENGTH_INFORMATION length{};
        DWORD returned = 0;
        // A disk answers this control code; a plain file refuses it and gives its size through its
        // handle's facts below.
        if (DeviceIoControl(handle_.Get(), IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &length, sizeof length, &returned,
                            nullptr))
            return static_cast<std::int64_t>(length.Length.QuadPart);
        std::error_code unknown;
        const std::optional<TFileFacts> facts = windows::FactsOfHandle(handle_.Get(), unknown);
        if (facts && facts->Kind == TFileKind::Regular)
            return facts->Size;
        return std::nullopt;
    }

    void SeekToStart() override {
        LARGE_INTEGER start{};
        SetFilePointerEx(handle_.Get(), start, nullptr, FILE_BEGIN);
    }

    std::int64_t ReadBlock(std::span<std::uint8_t> into) override {
        DWORD got = 0;
        // Reaching the end gives 0, other failures -1. A short read is normal: with 1000 bytes
        // left in a file, a 4096-byte buffer returns 1000.
        if (!ReadFile(handle_.Get(), into.data(), static_cast<DWORD>(into.size()), &got, nullptr))
            return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
        return got;
    }

    void Close() override { handle_ = windows::THandle(); }

private:
    windows::THandle handle_;
};

} // namespace

std::unique_ptr<TDiskDevice> NewPhysicalDisk() {
    return std::make_unique<TWindowsDisk>();
}

} // namespace pondmark::platform
