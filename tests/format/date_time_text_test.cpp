/*
 * Checks how moments and durations are turned into text, and how a log's moment is read back from
 * it. Most formatters get the same kMoment under different locale settings, so the expected texts
 * show which parts follow the user and which are fixed. The parameterized cases at the end go the
 * other way: ReadShortDateLongTime must give back the moment, or nothing when the text does not
 * fit the locale.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "format/date_time_text.h"

namespace pondmark::test {
namespace {

// Day and month differ, so swapping them shows; both are below ten, so lost padding shows; and the
// hour is past noon, so 12-hour and 24-hour clocks read differently.
const platform::LocalDateTime kMoment{2007, 3, 4, 17, 8, 9};

TEST(DateTimeTextTest, RunTimesUseTheUsersSeparators) {
    EXPECT_EQ(FormatRunDateTime(kMoment, {}), "04/03/07 17:08:09");
    // Only the separators come from the locale here: the year stays at two digits although the
    // user's date pattern has %Y.
    EXPECT_EQ(FormatRunDateTime(kMoment, {",", '.', "%d.%m.%Y", '.', "%H.%M.%S"}), "04.03.07 17.08.09");
}

TEST(DateTimeTextTest, ScheduledStartsHaveNoSeconds) {
    EXPECT_EQ(FormatScheduleDateTime(kMoment, {}), "04/03/07 17:08");
    EXPECT_EQ(FormatScheduleDateTime(kMoment, {",", '-', "%d-%m-%Y", '.', "%H.%M.%S"}), "04-03-07 17.08");
}

TEST(DateTimeTextTest, LongTimeFollowsTheUsersPattern) {
    EXPECT_EQ(FormatLongTime(kMoment, {}), "17:08:09");
    EXPECT_EQ(FormatLongTime(kMoment, {".", '/', "%m/%d/%y", ':', "%I:%M:%S %p"}), "05:08:09 PM");
}

TEST(DateTimeTextTest, LogMomentIsTheShortDateAndTheLongTime) {
    EXPECT_EQ(FormatShortDateLongTime(kMoment, {".", '/', "%m/%d/%y", ':', "%I:%M:%S %p"}), "03/04/07 05:08:09 PM");
    EXPECT_EQ(FormatShortDateLongTime(kMoment, {}), "04/03/2007 17:08:09");
}

TEST(DateTimeTextTest, ElapsedTimeReadsAsThatTimeAfterMidnight) {
    using namespace std::chrono_literals;
    EXPECT_EQ(FormatElapsedAsTime(5s, {}), "00:00:05");
    EXPECT_EQ(FormatElapsedAsTime(2min + 3s + 999ms, {}), "00:02:03");
    // Whole days drop out, as on a clock: 25 h 1 s wraps to one hour and one second.
    EXPECT_EQ(FormatElapsedAsTime(25h + 1s, {}), "01:00:01");
    EXPECT_EQ(FormatElapsedAsTime(2min, {".", '/', "%m/%d/%y", ':', "%I:%M:%S %p"}), "12:02:00 AM");
}

TEST(DateTimeTextTest, DurationsCountHoursWithinTheirLastDay) {
    using namespace std::chrono_literals;
    EXPECT_EQ(FormatElapsedHoursMinutesSeconds(1h + 5min + 3s + 999ms), "1 hrs, 5 min, 3 sec");
    EXPECT_EQ(FormatElapsedHoursMinutesSeconds(0ms), "0 hrs, 0 min, 0 sec");
    EXPECT_EQ(FormatElapsedHoursMinutesSeconds(999ms), "0 hrs, 0 min, 0 sec");
    // Hours are taken within the last day, so 26 h leaves 2. A negative duration, as in the next
    // case, gives zeros rather than negative parts.
    EXPECT_EQ(FormatElapsedHoursMinutesSeconds(26h + 10s), "2 hrs, 0 min, 10 sec");
    EXPECT_EQ(FormatElapsedHoursMinutesSeconds(-5s), "0 hrs, 0 min, 0 sec");
}

TEST(DateTimeTextTest, RunStampIsTheSameWhateverTheUsersConventions) {
    EXPECT_EQ(FormatRunStamp(kMoment), "07-03-04_170809");
    EXPECT_EQ(FormatRunStamp({2026, 12, 20, 0, 0, 5}), "26-12-20_000005");
}

TEST(DateTimeTextTest, MidnightShowsTheDateAlone) {
    EXPECT_EQ(FormatShortDateAndTimeUnlessMidnight({2007, 3, 4, 0, 0, 0}, {}), "04/03/2007");
    // A single second past midnight is enough to bring the time back.
    EXPECT_EQ(FormatShortDateAndTimeUnlessMidnight({2007, 3, 4, 0, 0, 1}, {}), "04/03/2007 00:00:01");
    EXPECT_EQ(FormatShortDateAndTimeUnlessMidnight(kMoment, {".", '/', "%m/%d/%y", ':', "%I:%M:%S %p"}),
              "03/04/07 05:08:09 PM");
}

struct ReadCase {
    const char* Name;
    platform::LocaleSettings Locale;
    std::string Text;
    std::optional<platform::LocalDateTime> Moment;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReadShortDateLongTimeTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadShortDateLongTimeTest, ReadsTheMomentALogWasMadeByTheUsersConventions) {
    const std::optional<platform::LocalDateTime> read = ReadShortDateLongTime(GetParam().Text, GetParam().Locale);
    // Stops the test when only one side has a value, so both optionals can be dereferenced below
    // once read is known to hold one.
    ASSERT_EQ(read.has_value(), GetParam().Moment.has_value());
    if (!read)
        return;
    const auto fields = [](const platform::LocalDateTime& m) {
        return std::vector<int>{m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second};
    };
    EXPECT_EQ(fields(*read), fields(*GetParam().Moment));
}

// %r and %T are compound patterns, a 12-hour time with its AM/PM mark and %H:%M:%S, so the reader
// has to take them as well as single fields.
const platform::LocaleSettings kAmerican{".", '/', "%m/%d/%y", ':', "%r"};
const platform::LocaleSettings kGerman{",", '.', "%d.%m.%Y", ':', "%T"};

// Two-digit years fall in either century: 07 is 2007 and 99 is 1999. On the 12-hour clock 12 AM is
// hour 0 and 12 PM is hour 12, while 13 PM is refused. The text must be used up to its end, and
// 04/13/2007 fails under the default day-first order because 13 is then the month.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadShortDateLongTimeTest,
    testing::Values(ReadCase{"the default", {}, "04/03/2007 17:08:09", kMoment},
                    ReadCase{"a two-digit year, the afternoon", kAmerican, "03/04/07 05:08:09 PM", kMoment},
                    ReadCase{"a two-digit year of the last century", kAmerican, "03/04/99 12:08:09 AM",
                             platform::LocalDateTime{1999, 3, 4, 0, 8, 9}},
                    ReadCase{"noon", kAmerican, "03/04/07 12:00:00 PM", platform::LocalDateTime{2007, 3, 4, 12, 0, 0}},
                    ReadCase{"dots", kGerman, "04.03.2007 17:08:09", kMoment},
                    ReadCase{"other conventions", kGerman, "03/04/07 05:08:09 PM", std::nullopt},
                    ReadCase{"more after it", {}, "04/03/2007 17:08:09 and more", std::nullopt},
                    ReadCase{"no such month", {}, "04/13/2007 17:08:09", std::nullopt},
                    ReadCase{"no such hour", kAmerican, "03/04/07 13:08:09 PM", std::nullopt},
                    ReadCase{"nothing", {}, "", std::nullopt}));

} // namespace
} // namespace pondmark::test
