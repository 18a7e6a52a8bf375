/*
 * Converts between the clock's separate date and time fields and a single count of milliseconds,
 * with no time zone applied in either direction.
 */
#include "runs/disk/local_moment.h"

namespace pondmark {

using namespace std::chrono;

TLocalMoment MomentOf(const platform::LocalDateTime& moment) {
    return local_days{DateOf(moment)} + hours{moment.Hour} + minutes{moment.Minute} + seconds{moment.Second} +
           milliseconds{moment.Millisecond};
}

platform::LocalDateTime LocalDateTimeOf(TLocalMoment moment) {
    // Rounds down, not towards zero, so the time of day stays positive before 1970 too: one
    // millisecond before 1 January 1970 gives 31 December 1969, 23:59:59.999.
    const local_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{moment - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

year_month_day DateOf(const platform::LocalDateTime& moment) {
    return year{moment.Year} / moment.Month / moment.Day;
}

} // namespace pondmark
