// Linux: the creation time from statx(), which other systems do not have.
#include "platform/file_times.h"

#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <limits>

namespace pondmark::platform {
namespace {

// From 1601-01-01 to 1970-01-01, in seconds.
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600;
constexpr std::int64_t kIntervalsPerSecond = 10000000;

// Counts steps of 100 nanoseconds since 1601, dropping what is left over: 250 nanoseconds after
// the start of 1970 gives 116444736000000002.
FileTime FileTimeOf(const struct statx_timestamp& stamp) {
    const std::int64_t seconds = stamp.tv_sec + kEpochDifferenceSeconds;
    // Stamps before 1601 have no file time; they read as its first moment.
    if (seconds < 0)
        return 0;
    return static_cast<FileTime>(seconds) * kIntervalsPerSecond + stamp.tv_nsec / 100;
}

// The stamps statx() gives of `name` in `folder`, with `flags`.
std::optional<TFileTimes> TimesOfStatx(int folder, const char* name, int flags) {
    struct statx info {};
    if (statx(folder, name, flags | AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_MTIME | STATX_ATIME, &info) != 0)
        return std::nullopt;
    // statx() can succeed without a creation time, and only the mask tells. Then none of the three
    // stamps is returned, rather than a made-up creation time.
    if ((info.stx_mask & STATX_BTIME) == 0)
        return std::nullopt;
    return TFileTimes{FileTimeOf(info.stx_btime), FileTimeOf(info.stx_mtime), FileTimeOf(info.stx_atime)};
}

} // namespace

std::optional<TFileTimes> FileTimesOf(const std::string& name) {
    // Without flags a link is followed, so the times are those of its target.
    return TimesOfStatx(AT_FDCWD, name.c_str(), 0);
}

std::optional<TFileTimes> FileTimesOf(const ReadOnlyFile& file) {
    // With AT_EMPTY_PATH the empty name means the open descriptor itself, so renaming the file
    // meanwhile does not matter.
    return TimesOfStatx(file.Handle(), "", AT_EMPTY_PATH);
}

std::optional<LocalDateTime> FileTimeToDTime(FileTime stamp) {
    const auto seconds = static_cast<std::int64_t>(stamp / kIntervalsPerSecond) - kEpochDifferenceSeconds;
    // This matters where time_t is narrower than 64 bits: the cast below would change the value.
    if (seconds > std::numeric_limits<std::time_t>::max() || seconds < std::numeric_limits<std::time_t>::min())
        return std::nullopt;
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return std::nullopt;
    // tm counts years from 1900 and months from 0. The remainder is in steps of 100 nanoseconds,
    // so 1234567 gives 123 milliseconds.
    return LocalDateTime{local.tm_year + 1900,
                         local.tm_mon + 1,
                         local.tm_mday,
                         local.tm_hour,
                         local.tm_min,
                         local.tm_sec,
                         static_cast<int>(stamp % kIntervalsPerSecond / 10000)};
}

} // namespace pondmark::platform
