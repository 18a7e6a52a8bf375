#include "platform/windows/long_path_name.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace pondmark::platform::windows {
namespace {

constexpr std::wstring_view kDrivePrefix = L"\\\\?\\";
constexpr std::wstring_view kSharePrefix = L"\\\\?\\UNC\\";
// Devices ("\\.\PHYSICALDRIVE0") are named as they are.
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

// The full path Windows makes of `path`; `path` itself when it cannot make one.
std::wstring FullPathOf(const std::wstring& path) {
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    while (size > 0) {
        std::wstring full(size, L'\0');
        const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (written < size) {
            full.resize(written);
            return full;
        }
        size = written;
    }
    return path;
}

} // namespace

std::wstring LongPathName(std::wstring_view path) {
    if (path.starts_with(kDevicePrefix))
        return std::wstring(path);
    std::wstring rest(path);
    // A prefixed path that is complete already goes through untouched: its names may hold what
    // tidying would change (a trailing dot, say).
    if (path.starts_with(kSharePrefix))
        return rest;
    if (path.starts_with(kDrivePrefix)) {
        rest.erase(0, kDrivePrefix.size());
        if (rest.size() >= 3 && rest[1] == L':' && rest[2] == L'\\' && rest.find(L'/') == std::wstring::npos)
            return std::wstring(path);
    }
    if (rest.empty())
        return std::wstring(path);
    const std::wstring full = FullPathOf(rest);
    if (full.starts_with(L"\\\\"))
        return std::wstring(kSharePrefix) + full.substr(2);
    return std::wstring(kDrivePrefix) + full;
}

std::wstring LongPathOfText(std::string_view path) {
    return LongPathName(WideFromUtf8(path));
}

} // namespace pondmark::platform::windows
