/*
 * Turns local times and elapsed times into text. Some forms have a fixed order of two-digit parts;
 * the others go through Strftime with the patterns held in the locale settings. Elapsed times are
 * cut to whole seconds and wrapped at 24 hours before they are split into hours, minutes and
 * seconds.
 */
#include "format/date_time_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>

namespace pondmark {
namespace {

// Meant for 0 to 99: 7 gives "07", and a hundreds digit would be dropped. Callers reduce a year
// modulo 100 first.
std::string TwoDigits(int value) {
    return {static_cast<char>('0' + (value / 10) % 10), static_cast<char>('0' + value % 10)};
}

std::string Strftime(const platform::LocalDateTime& moment, const std::string& pattern) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    fields.tm_year = moment.Year - 1900;
    fields.tm_mon = moment.Month - 1;
    fields.tm_mday = moment.Day;
    fields.tm_hour = moment.Hour;
    fields.tm_min = moment.Minute;
    fields.tm_sec = moment.Second;
    std::array<char, 128> text{};
    // strftime returns 0 when the text and its terminator do not fit into the array, and the
    // result is then an empty string.
    const std::size_t length = std::strftime(text.data(), text.size(), pattern.c_str(), &fields);
    return std::string(text.data(), length);
}

} // namespace

std::string FormatRunDateTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale) {
    // Extends the schedule form by the seconds, so a change to that form shows up here too.
    return FormatScheduleDateTime(moment, locale) + locale.TimeSeparator + TwoDigits(moment.Second);
}

std::string FormatScheduleDateTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale) {
    const char date = locale.DateSeparator;
    return TwoDigits(moment.Day) + date + TwoDigits(moment.Month) + date + TwoDigits(moment.Year % 100) + ' ' +
           TwoDigits(moment.Hour) + locale.TimeSeparator + TwoDigits(moment.Minute);
}

std::string FormatLongTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale) {
    return Strftime(moment, locale.LongTimeFormat);
}

std::string FormatShortDateLongTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale) {
    return Strftime(moment, locale.ShortDateFormat) + " " + FormatLongTime(moment, locale);
}

std::string FormatShortDateAndTimeUnlessMidnight(const platform::LocalDateTime& moment,
                                                 const platform::LocaleSettings& locale) {
    std::string text = Strftime(moment, locale.ShortDateFormat);
    // The date stands alone only when hour, minute and second are all 0; one second past midnight
    // already brings the time back.
    if (moment.Hour != 0 || moment.Minute != 0 || moment.Second != 0)
        text.append(" ").append(FormatLongTime(moment, locale));
    return text;
}

// Uses fixed separators because the user's own could be characters a folder name cannot hold, such
// as "/" or ":". With the largest unit first, stamps of one century sort by time: 7 March 2024,
// 09:05:02 gives "24-03-07_090502".
std::string FormatRunStamp(const platform::LocalDateTime& moment) {
    std::string stamp = TwoDigits(moment.Year % 100);
    stamp.append("-").append(TwoDigits(moment.Month)).append("-").append(TwoDigits(moment.Day)).append("_");
    return stamp.append(TwoDigits(moment.Hour)).append(TwoDigits(moment.Minute)).append(TwoDigits(moment.Second));
}

std::string FormatElapsedAsTime(std::chrono::milliseconds elapsed, const platform::LocaleSettings& locale) {
    // 86400 is the number of seconds in a day. An elapsed 90061 seconds leaves 3661, shown as one
    // hour, one minute and one second.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count() % 86400;
    // The structure needs some date, but only the long time format is applied to it.
    platform::LocalDateTime midnight{1899, 12, 30, 0, 0, 0};
    midnight.Hour = static_cast<int>(seconds / 3600);
    midnight.Minute = static_cast<int>(seconds / 60 % 60);
    midnight.Second = static_cast<int>(seconds % 60);
    return FormatLongTime(midnight, locale);
}

std::string FormatElapsedHoursMinutesSeconds(std::chrono::milliseconds elapsed) {
    // The lower bound of 0 keeps a negative duration from giving negative parts. For 93784 seconds
    // the hours are 26, wrapped to 2, and the text is "2 hrs, 3 min, 4 sec".
    const auto seconds = std::max<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 0);
    return std::to_string(seconds / 3600 % 24) + " hrs, " + std::to_string(seconds / 60 % 60) + " min, " +
           std::to_string(seconds % 60) + " sec";
}

} // namespace pondmark
