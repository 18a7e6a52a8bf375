#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace pondmark::platform {

// Why a disk could not be opened.
struct TDiskOpenError {
    // The system's code for opening the device itself.
    std::error_code Code;
    // When the device was refused for want of rights and the system's disk service was asked for
    // it instead, and refused it too: the service's answer. Empty otherwise.
    std::string ServiceRefusal;
};

// Whether an open failed for want of rights to the device.
inline bool IsRefusedForRights(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// Called again and again, about every 50 ms, while an open waits on another program: the disk
// service, and the password it may have the desktop ask the user for. False gives the wait up,
// and the open fails.
using TWhileOpening = std::function<bool()>;

// The five operations through which a whole disk is read, front to back. Tests put a scripted
// byte source in its place.
class TDiskDevice {
public:
    virtual ~TDiskDevice() = default;

    // Opens a disk, or a file standing in for one, for reading only. False, with `error` telling
    // why, when it cannot be opened.
    virtual bool Open(const std::filesystem::path& device, TDiskOpenError& error,
                      const TWhileOpening& whileWaiting) = 0;
    // Its length in bytes; none when the system cannot tell it, or it is neither a disk nor a file.
    virtual std::optional<std::int64_t> LengthInBytes() = 0;
    virtual void SeekToStart() = 0;
    // Reads at most `into.size()` bytes to the start of `into`: the count delivered, or -1 when
    // the read failed.
    virtual std::int64_t ReadBlock(std::span<std::uint8_t> into) = 0;
    // Does nothing when the device is not open.
    virtual void Close() = 0;
};

// The system's disks (and ordinary files, which stand in for them). On Linux a disk the user may
// not open is asked of the disk service (udisks2), read only, where the build has it.
std::unique_ptr<TDiskDevice> NewPhysicalDisk();

} // namespace pondmark::platform
