#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace pondmark::platform {

class ReadOnlyFile;

// A file's time stamp as Windows keeps it: 100-nanosecond intervals since 1 January 1601, UTC.
using FileTime = std::uint64_t;

struct TFileTimes {
    FileTime Created = 0;
    FileTime LastWritten = 0;
    FileTime LastAccessed = 0;
};

// The three stamps of the file `name` (links followed). None when the file cannot be looked up,
// or when its file system keeps no creation time.
std::optional<TFileTimes> FileTimesOf(const std::string& name);
// The same of a file open already: no second look-up by its name.
std::optional<TFileTimes> FileTimesOf(const ReadOnlyFile& file);

// The stamp as the user's clock showed it at that moment: by the time-zone rule in force at the
// stamp's own date, so a winter stamp reads as winter time all year round. None for a stamp the
// calendar of the system cannot hold.
std::optional<LocalDateTime> FileTimeToDTime(FileTime stamp);

} // namespace pondmark::platform
