#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/locale_settings.h"

namespace pondmark {

// "dd/mm/yy hh:mm:ss" with the user's date and time separators, hours on the 24-hour clock.
std::string FormatRunDateTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale);

// The same without the seconds, as a scheduled start is given: "dd/mm/yy hh:mm".
std::string FormatScheduleDateTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale);

// The time of day in the user's long time format.
std::string FormatLongTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale);

// The date in the user's short date format and the time in the long time format, as the logs
// write the moment they were made.
std::string FormatShortDateLongTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale);

// The moment that a text written by FormatShortDateLongTime with `locale` gives; none when the
// text is not written so (by other conventions than the user's, say). A two-digit year is read
// as 1969 to 2068, and "AM" and "PM" as the C library writes them.
std::optional<platform::LocalDateTime> ReadShortDateLongTime(std::string_view text,
                                                             const platform::LocaleSettings& locale);

// The date in the user's short date format, then, unless the time is exactly midnight, a blank
// and the time in the long time format: how a file's stamps and the copy log's moment read.
std::string FormatShortDateAndTimeUnlessMidnight(const platform::LocalDateTime& moment,
                                                 const platform::LocaleSettings& locale);

// "yy-mm-dd_hhmmss", whatever the user's conventions: a copy run's folder is named by it.
std::string FormatRunStamp(const platform::LocalDateTime& moment);

// An elapsed time shown as the time of day that long after midnight (a run of 5 seconds is
// 00:00:05); whole days are dropped, as a clock would.
std::string FormatElapsedAsTime(std::chrono::milliseconds elapsed, const platform::LocaleSettings& locale);

// An elapsed time as "1 hrs, 5 min, 3 sec", without leading zeros; whole days are dropped.
// Nothing elapsed before its start: a time that runs backwards gives 0 hrs, 0 min, 0 sec.
std::string FormatElapsedHoursMinutesSeconds(std::chrono::milliseconds elapsed);

} // namespace pondmark
