/*
 * Holds a run back until its scheduled start. The typed entry is tested for length, then date,
 * then time of day, and a failed test sets the StopFlag, which outlives this call. The caller must
 * look at that flag as well as the result, since true can also mean that the wait was stopped.
 */
#include "runs/disk/disk_schedule.h"

#include <algorithm>

#include "format/date_time_text.h"
#include "runs/disk/local_moment.h"
#include "runs/disk/start_time_text.h"

namespace pondmark {
namespace {

using namespace std::chrono;

// Well under a second, so that the run starts close to its time and Stop is felt at once.
constexpr milliseconds kWaitStep{100};

constexpr std::string_view kCountingDown = "Counting down to users schedule...";
constexpr std::string_view kScheduleStopped = "Stopped before the scheduled start";

// Characters as the user typed them, not bytes.
std::size_t CharacterCount(std::string_view utf8) {
    // UTF-8 continuation bytes, whose top two bits are 10, are left out, so a two-byte letter
    // counts once.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TLocalMoment Now(TDiskHashingView& view) {
    return MomentOf(view.Now());
}

} // namespace

bool AwaitSchedule(const TDiskSchedule& schedule, TDiskHashingState& state, TDiskHashingView& view) {
    if (schedule.StartAtTime.find(kNoStartTime) != std::string::npos)
        return true;
    if (CharacterCount(schedule.StartAtTime) != 5) {
        view.ShowMessage("Enter time as 5 characters, e.g. 22:15");
        state.StopFlag = true;
        return true;
    }
    // Whole days are compared, so today passes at whatever hour; the time of day is judged further
    // down.
    if (local_days{schedule.StartAtDate} < local_days{DateOf(view.Now())}) {
        view.ShowMessage("Enter date equal to or ahead of today");
        state.StopFlag = true;
        return false;
    }
    view.EnableStop(true);
    // Five characters that are no time, such as 25:00, raise here, after Stop was enabled and with
    // the StopFlag unchanged.
    const TLocalMoment start =
        local_days{schedule.StartAtDate} + StartTimeOfDay(schedule.StartAtTime, view.Locale().TimeSeparator);
    if (start < Now(view)) {
        view.ShowMessage("Start time is in the past. Enter a valid start time.");
        state.StopFlag = true;
        return true;
    }
    view.ShowMessage("Hashing will start at: " + FormatScheduleDateTime(LocalDateTimeOf(start), view.Locale()) +
                     ". Click OK to continue...");
    // The message box may have stayed open past the start, so the clock is read again.
    if (start < Now(view)) {
        view.ShowMessage("The scheduled start time you entered has now elasped.");
        return false;
    }
    view.Show(TDiskField::StartTime, std::string(kCountingDown));
    // The last step is cut to what remains: 30 ms before the start it waits 30 ms, not 100.
    for (TLocalMoment now = Now(view); now < start && !state.StopFlag; now = Now(view))
        view.WaitOnEventLoop(std::min(kWaitStep, duration_cast<milliseconds>(start - now)));
    // A wait that Stop ended counts down no more.
    if (state.StopFlag)
        view.Show(TDiskField::StartTime, std::string(kScheduleStopped));
    return true;
}

} // namespace pondmark
