#pragma once

// What the POSIX implementations share: opening with a retry on interruption, the last error,
// a descriptor closed when it goes, and the facts a status gives.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/file_facts.h"

namespace pondmark::platform {
class TOpenFolder;
} // namespace pondmark::platform

namespace pondmark::platform::posix {

std::error_code LastError();

// What `call` returns, called again while it fails because a signal interrupted it (EINTR).
template <typename Call> auto RetriedOnInterrupt(const Call& call) {
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

// openat(), tried again when a signal interrupts it; -1 with errno set on failure. `folder` is
// AT_FDCWD for a path.
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0);

void CloseDescriptor(int handle);

// A descriptor that is closed when it goes, unless it was released first.
class TDescriptor {
public:
    explicit TDescriptor(int handle = -1) : handle_(handle) {}
    TDescriptor(TDescriptor&& other) noexcept : handle_(other.Release()) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        if (this != &other) {
            CloseDescriptor(handle_);
            handle_ = other.Release();
        }
        return *this;
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() { CloseDescriptor(handle_); }

    int Get() const { return handle_; }
    explicit operator bool() const { return handle_ >= 0; }
    int Release() {
        const int handle = handle_;
        handle_ = -1;
        return handle;
    }

private:
    int handle_;
};

// A block device's length, from its driver (its directory entry reports 0 bytes); none when
// the driver does not tell it.
std::optional<std::int64_t> BlockDeviceLength(int handle);

// renameat() within `folder` that fails with EEXIST instead of replacing what has the new name;
// false with errno set on failure (EINVAL or ENOSYS where the file system cannot).
bool RenameWithoutReplacing(int folder, const char* from, const char* to);

// A new file in `folder` that has no name yet, open for writing and reading by its owner alone; -1 with
// errno set where the file system or the system cannot make one. A process that ends before the
// file is named leaves nothing behind.
int OpenUnnamedFile(int folder);

// Gives the file that OpenUnnamedFile opened as `handle` the name `name` in `folder`. It never
// replaces an entry of that name, a link included (EEXIST); false with errno set on failure.
bool NameUnnamedFile(int handle, int folder, const char* name);

TFileKind KindOf(mode_t mode);

// The facts of a status, but whether it is on a pseudo file system; a block device's length is
// asked of `handle` when it is one (-1: it is 0 then).
TFileFacts FactsOfStatus(const struct stat& info, int handle);

// Whether a file is on a pseudo file system: as its folder is when it is on the folder's device
// (which is what a walk mostly meets, at no cost), otherwise as the system says of `handle`.
bool IsOnPseudoFileSystem(const TOpenFolder* folder, const struct stat& info, int handle);

} // namespace pondmark::platform::posix
