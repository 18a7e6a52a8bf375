/*
 * Reads a file's time stamps as 64-bit counts and turns such a count into local calendar time.
 * Both FileTimesOf overloads end in TimesOfHandle: one opens a handle just for the call, the other
 * borrows the handle of a file already open.
 */
#include "platform/file_times.h"

#include <windows.h>

#include "platform/read_only_file.h"
#include "platform/windows/handle_facts.h"
#include "platform/windows/long_path_name.h"

namespace pondmark::platform {
namespace {

FileTime FileTimeOf(const FILETIME& stamp) {
    return (static_cast<FileTime>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime;
}

std::optional<TFileTimes> TimesOfHandle(HANDLE handle) {
    FILETIME created{}, accessed{}, written{};
    // A path that could not be opened arrives here as a null handle and gives no times.
    if (handle == nullptr || !GetFileTime(handle, &created, &accessed, &written))
        return std::nullopt;
    // The written time goes second here, while GetFileTime hands out the accessed time second.
    return TFileTimes{FileTimeOf(created), FileTimeOf(written), FileTimeOf(accessed)};
}

} // namespace

std::optional<TFileTimes> FileTimesOf(const std::string& name) {
    const windows::THandle file = windows::OpenPath(windows::LongPathOfText(name), FILE_READ_ATTRIBUTES);
    return TimesOfHandle(file.Get());
}

std::optional<TFileTimes> FileTimesOf(const ReadOnlyFile& file) {
    return TimesOfHandle(file.Handle());
}

// SystemTimeToTzSpecificLocalTime applies the daylight-saving rule of the stamp's own date.
std::optional<LocalDateTime> FileTimeToDTime(FileTime stamp) {
    // FILETIME holds its low half first: 0x100000002 splits into low 2 and high 1.
    const FILETIME utc{static_cast<DWORD>(stamp & 0xFFFFFFFF), static_cast<DWORD>(stamp >> 32)};
    SYSTEMTIME universal{}, local{};
    if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return std::nullopt;
    return LocalDateTime{local.wYear,   local.wMonth,  local.wDay,         local.wHour,
                         local.wMinute, local.wSecond, local.wMilliseconds};
}

} // namespace pondmark::platform
