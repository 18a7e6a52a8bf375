#pragma once

// What the Windows implementations share: opening by a long path, the facts of an open handle,
// and the path of an open folder.
#include <windows.h>

#include <optional>
#include <string>
#include <system_error>

#include "platform/file_facts.h"
#include "platform/windows/system_error.h"

namespace pondmark::platform::windows {

// The handle of a file, folder or device, closed when it goes.
class THandle {
public:
    THandle() = default;
    explicit THandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    THandle(THandle&& other) noexcept : handle_(other.Release()) {}
    THandle& operator=(THandle&& other) noexcept;
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle();

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    HANDLE Release();

private:
    HANDLE handle_ = nullptr;
};

// CreateFileW on the long form of `path`, sharing reading, writing and deletion with others.
// Folders open too (to be listed or looked at). With `followLinks` false a link is opened itself.
THandle OpenPath(const std::wstring& longPath, DWORD access, bool followLinks = true);

// The facts of an open handle; none, with `error` set, when the system does not tell them.
std::optional<TFileFacts> FactsOfHandle(HANDLE handle, std::error_code& error);

// Whether the handle, opened without following links, is a link itself: a symbolic link or a
// junction. Other reparse points (files kept in the cloud, deduplicated files) are the files
// they stand for.
bool IsLinkHandle(HANDLE handle);

// What a link opened itself (IsLinkHandle) leads to, as text: a relative symbolic link's target
// relative to its folder; an absolute one's, and a junction's, absolute (\??\C:\...). None,
// with `error` set, when the system does not tell it.
std::optional<std::string> LinkTargetOfHandle(HANDLE link, std::error_code& error);

// Nanoseconds since 1970 of a Windows time stamp (100 ns since 1601).
std::int64_t NanosecondsSince1970(const FILETIME& stamp);

// The long path of an open folder, through which the names in it are opened.
std::wstring PathOfHandle(HANDLE handle);

} // namespace pondmark::platform::windows
