/*
 * Turns local times and elapsed durations into text, and reads one of those texts back. The
 * formatters either join zero-padded numbers in a fixed layout or hand the locale's patterns to
 * the C library's strftime. Reading goes the other way: ReadShortDateLongTime lets a
 * TPatternReader walk the same patterns over the text and fill a LocalDateTime, then resolves the
 * 12-hour clock and checks the ranges. The writing and reading sides share the layout "short date,
 * one blank, long time", so a change to one needs the same change in the other.
 */
#include "format/date_time_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>

namespace pondmark {
namespace {

// Keeps the last two digits: 7 gives "07" and 123 gives "23". The value must not be negative,
// since a negative remainder would give a character below '0'.
std::string TwoDigits(int value) {
    return {static_cast<char>('0' + (value / 10) % 10), static_cast<char>('0' + value % 10)};
}

std::string Strftime(const platform::LocalDateTime& moment, const std::string& pattern) {
    // The C library counts years from 1900 and months from 0, hence the two subtractions below.
    // Fields not set here, such as the weekday, stay 0.
    std::tm fields{};
    fields.tm_year = moment.Year - 1900;
    fields.tm_mon = moment.Month - 1;
    fields.tm_mday = moment.Day;
    fields.tm_hour = moment.Hour;
    fields.tm_min = moment.Minute;
    fields.tm_sec = moment.Second;
    std::array<char, 128> text{};
    // strftime returns 0 when the result and its terminator do not fit, and the array's contents
    // are then unspecified. Building the string from the length gives an empty text in that case.
    const std::size_t length = std::strftime(text.data(), text.size(), pattern.c_str(), &fields);
    return std::string(text.data(), length);
}

// What the C library's strftime writes for the conversions that stand for others.
std::string_view ExpansionOf(char conversion) {
    switch (conversion) {
    case 'r':
        return "%I:%M:%S %p";
    case 'T':
    case 'X':
        return "%H:%M:%S";
    case 'R':
        return "%H:%M";
    case 'D':
    case 'x':
        return "%m/%d/%y";
    case 'F':
        return "%Y-%m-%d";
    default:
        // An empty expansion tells Read that the conversion is a field of its own.
        return {};
    }
}

// Reads `text` from `at` by a strftime pattern, into `moment` and `afternoon` (none without %p).
class TPatternReader {
public:
    TPatternReader(std::string_view text, platform::LocalDateTime& moment) : text_(text), moment_(moment) {}

    // Characters outside conversions must match exactly, and a lone '%' at the pattern's end
    // counts as such a character. With "%T" and "09:05:07", the expansion is read in its place:
    // hour 9, a colon, minute 5, a colon, second 7. After a failure the moment may be partly
    // filled, so the caller must discard it.
    bool Read(std::string_view pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != '%' || i + 1 == pattern.size()) {
                if (at_ >= text_.size() || text_[at_++] != pattern[i])
                    return false;
                continue;
            }
            const char conversion = pattern[++i];
            const std::string_view expansion = ExpansionOf(conversion);
            // The recursion goes one level deep, because the expansions hold only conversions that
            // Field reads itself.
            if (!(expansion.empty() ? Field(conversion) : Read(expansion)))
                return false;
        }
        return true;
    }

    bool AtEnd() const { return at_ == text_.size(); }
    std::optional<bool> Afternoon() const { return afternoon_; }

private:
    bool Field(char conversion) {
        switch (conversion) {
        case 'd':
            return Number(2, moment_.Day);
        case 'e':
            // strftime pads %e with a blank, so the 5th is written " 5".
            while (at_ < text_.size() && text_[at_] == ' ')
                ++at_;
            return Number(2, moment_.Day);
        case 'm':
            return Number(2, moment_.Month);
        case 'Y':
            return Number(4, moment_.Year);
        case 'y':
            if (!Number(2, moment_.Year))
                return false;
            // Number has read at most 99 here: 68 becomes 2068 and 69 becomes 1969.
            moment_.Year += moment_.Year < 69 ? 2000 : 1900;
            return true;
        // The hour is stored as written even for %I, because the AM or PM that completes it may
        // come later in the text.
        case 'H':
        case 'I':
            return Number(2, moment_.Hour);
        case 'M':
            return Number(2, moment_.Minute);
        case 'S':
            return Number(2, moment_.Second);
        case 'p':
            return Meridiem();
        case '%':
            return at_ < text_.size() && text_[at_++] == '%';
        default:
            return false;
        }
    }

    // Up to `digits` digits, at least one.
    bool Number(std::size_t digits, int& value) {
        // The digit limit separates fields that touch: "%Y%m%d" takes 2024, 3 and 5 from
        // "20240305". It also keeps the value far from overflow.
        const std::size_t start = at_;
        value = 0;
        while (at_ < text_.size() && at_ - start < digits && text_[at_] >= '0' && text_[at_] <= '9')
            value = value * 10 + (text_[at_++] - '0');
        return at_ > start;
    }

    bool Meridiem() {
        // Each step forward is guarded by a length check, so the position is at most the text's
        // size and substr cannot throw; at the end it gives an empty rest.
        const std::string_view rest = text_.substr(at_);
        if (!rest.starts_with("AM") && !rest.starts_with("PM"))
            return false;
        afternoon_ = rest[0] == 'P';
        at_ += 2;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    platform::LocalDateTime& moment_;
    std::optional<bool> afternoon_;
};

} // namespace

std::optional<platform::LocalDateTime> ReadShortDateLongTime(std::string_view text,
                                                             const platform::LocaleSettings& locale) {
    platform::LocalDateTime moment;
    TPatternReader reader(text, moment);
    // Text left over after the pattern is refused as well.
    if (!reader.Read(locale.ShortDateFormat + " " + locale.LongTimeFormat) || !reader.AtEnd())
        return std::nullopt;
    if (const std::optional<bool> afternoon = reader.Afternoon()) {
        if (moment.Hour < 1 || moment.Hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15.
        moment.Hour = moment.Hour % 12 + (*afternoon ? 12 : 0);
    }
    // Second 60 is let through because strftime's %S allows for a leap second. Hours, minutes and
    // seconds need no lower bound, since Number reads no sign.
    if (moment.Month < 1 || moment.Month > 12 || moment.Day < 1 || moment.Day > 31 || moment.Hour > 23 ||
        moment.Minute > 59 || moment.Second > 60)
        return std::nullopt;
    return moment;
}

std::string FormatRunDateTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale) {
    return FormatScheduleDateTime(moment, locale) + locale.TimeSeparator + TwoDigits(moment.Second);
}

std::string FormatScheduleDateTime(const platform::LocalDateTime& moment, const platform::LocaleSettings& locale) {
    const char date = locale.DateSeparator;
    // The chain starts with a string, so each separator is appended as text and not added as a
    // number. With '/' and ':', 5 March 2024 at 9:07 gives "05/03/24 09:07".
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
    if (moment.Hour != 0 || moment.Minute != 0 || moment.Second != 0)
        text.append(" ").append(FormatLongTime(moment, locale));
    return text;
}

std::string FormatRunStamp(const platform::LocalDateTime& moment) {
    // Fixed separators keep a locale's '/' out of a folder name. The year comes first and all
    // parts are padded, so within a century the stamps sort by time.
    std::string stamp = TwoDigits(moment.Year % 100);
    stamp.append("-").append(TwoDigits(moment.Month)).append("-").append(TwoDigits(moment.Day)).append("_");
    return stamp.append(TwoDigits(moment.Hour)).append(TwoDigits(moment.Minute)).append(TwoDigits(moment.Second));
}

std::string FormatElapsedAsTime(std::chrono::milliseconds elapsed, const platform::LocaleSettings& locale) {
    // Fractions of a second are cut off. An elapsed time of 90061 seconds leaves 3661 after the
    // whole day, shown as 1 hour, 1 minute and 1 second.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count() % 86400;
    platform::LocalDateTime midnight{1899, 12, 30, 0, 0, 0};
    midnight.Hour = static_cast<int>(seconds / 3600);
    midnight.Minute = static_cast<int>(seconds / 60 % 60);
    midnight.Second = static_cast<int>(seconds % 60);
    return FormatLongTime(midnight, locale);
}

std::string FormatElapsedHoursMinutesSeconds(std::chrono::milliseconds elapsed) {
    // The explicit type is needed because std::max wants both arguments alike, and the count's own
    // type differs between platforms.
    const auto seconds = std::max<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 0);
    return std::to_string(seconds / 3600 % 24) + " hrs, " + std::to_string(seconds / 60 % 60) + " min, " +
           std::to_string(seconds % 60) + " sec";
}

} // namespace pondmark
