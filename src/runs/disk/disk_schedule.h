#pragma once

#include <chrono>
#include <string>

#include "runs/disk/disk_hashing_view.h"

namespace pondmark {

// The start time edit's text while no start is scheduled.
inline constexpr std::string_view kNoStartTime = "HH:MM";

// A start the user asked for: a date, and a time of day as typed ("HH:MM" while none is given).
struct TDiskSchedule {
    std::string StartAtTime;
    std::chrono::year_month_day StartAtDate;
};

// The run's first step: checks a scheduled start, tells the user when the run will start and
// waits for it, on the event loop in short steps, until it comes or Stop is pressed. False when
// the run is to end at once; true when it goes on to the disk, which starts nothing when the
// schedule set the StopFlag. A time of day that does not convert raises.
bool AwaitSchedule(const TDiskSchedule& schedule, TDiskHashingState& state, TDiskHashingView& view);

} // namespace pondmark
