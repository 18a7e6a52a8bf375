#pragma once

#include <chrono>

#include "platform/clock.h"

namespace pondmark {

// A reading of the user's clock on one scale, to the millisecond, so that moments can be
// compared and subtracted.
using TLocalMoment = std::chrono::local_time<std::chrono::milliseconds>;

TLocalMoment MomentOf(const platform::LocalDateTime& moment);
platform::LocalDateTime LocalDateTimeOf(TLocalMoment moment);
std::chrono::year_month_day DateOf(const platform::LocalDateTime& moment);

// The zero point of the date-time scale, midnight at the start of 30 December 1899: far enough
// in the past to stand for "never".
inline constexpr TLocalMoment kZeroMoment{std::chrono::local_days{std::chrono::year{1899} / 12 / 30}};

} // namespace pondmark
