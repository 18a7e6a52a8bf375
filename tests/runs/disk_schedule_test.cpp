// A disk run's scheduled start: the checks, the message and the wait, on a clock the test sets.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runs/disk/disk_hashing_run.h"
#include "runs/disk/disk_schedule.h"
#include "runs/recording_disk_view.h"
#include "support/scripted_disk.h"

namespace pondmark::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The view's clock reads 20 December 2026, 09:05:07.
constexpr year_month_day kToday = year{2026} / 12 / 20;

// One start time and date with what AwaitSchedule must answer. GoesOn is its return value and
// StopFlag the state's flag afterwards; they are separate because a refusal can return true and
// still stop the run through the flag.
struct RefusalCase {
    const char* Name;
    std::string Time;
    year_month_day Date;
    std::vector<std::string> Messages;
    bool GoesOn;
    bool StopFlag;
};

class DiskScheduleRefusalTest : public testing::TestWithParam<RefusalCase> {};

// An empty Waits list shows that a refusal comes before the first wait, and so does the case
// without a time, which raises no flag and gives no message.
TEST_P(DiskScheduleRefusalTest, SaysWhatIsWrongAndWaitsForNothing) {
    TDiskHashingState state;
    TRecordingDiskView view;
    EXPECT_EQ(AwaitSchedule({GetParam().Time, GetParam().Date}, state, view), GetParam().GoesOn);
    EXPECT_EQ(view.Messages, GetParam().Messages);
    EXPECT_EQ(state.StopFlag, GetParam().StopFlag);
    EXPECT_TRUE(view.Waits.empty());
}

// In DateGone the time 23.00 is still ahead of the clock's 09:05:07, so only the date can be the
// reason. In TimeGone the minute 09.05 began seven seconds ago, which already counts as past.
INSTANTIATE_TEST_SUITE_P(
    Schedules, DiskScheduleRefusalTest,
    testing::Values(
        // Without a time the date does not count, and the run starts at once.
        RefusalCase{"NoTime", "HH:MM", year{2020} / 1 / 1, {}, true, false},
        RefusalCase{"EmptyTime", "", kToday, {"Enter time as 5 characters, e.g. 22:15"}, true, true},
        RefusalCase{"ShortTime", "9.30", kToday, {"Enter time as 5 characters, e.g. 22:15"}, true, true},
        RefusalCase{"DateGone", "23.00", year{2026} / 12 / 19, {"Enter date equal to or ahead of today"}, false, true},
        RefusalCase{"TimeGone", "09.05", kToday, {"Start time is in the past. Enter a valid start time."}, true, true}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.Name; });

// These texts have the five characters asked for, so the length check lets them through and the
// conversion itself must refuse them: hour 25, minute 60, letters, and a dash as separator. The
// error leaves as an exception and the stop flag stays down.
TEST(DiskScheduleTest, ATimeThatIsNoTimeOfDayIsAConversionError) {
    for (const char* time : {"25.00", "09.60", "ab.cd", "09-30"}) {
        TDiskHashingState state;
        TRecordingDiskView view;
        try {
            AwaitSchedule({time, kToday}, state, view);
            ADD_FAILURE() << time << " converted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "\"" + std::string(time) + "\" is not a valid time");
        }
        EXPECT_FALSE(state.StopFlag);
    }
}

TEST(DiskScheduleTest, TheRunWaitsInShortStepsAndStartsAtTheFirstStepAtItsTime) {
    TDiskHashingState state;
    TRecordingDiskView view;
    // An odd start within the second makes the last wait shorter than a full step, so a wait that
    // overshoots would show.
    view.Clock += 150ms;
    EXPECT_TRUE(AwaitSchedule({"09.06", kToday}, state, view));
    EXPECT_EQ(view.Messages,
              std::vector<std::string>{"Hashing will start at: 20-12-26 09.06. Click OK to continue..."});
    EXPECT_EQ(view.Fields[TDiskField::StartTime], "Counting down to users schedule...");
    EXPECT_EQ(view.StopEnabled, std::vector<bool>{true});
    // From 09:05:07.150 to 09:06:00: 528 steps of 100 ms, then the last 50 ms.
    ASSERT_EQ(view.Waits.size(), 529u);
    EXPECT_TRUE(std::all_of(view.Waits.begin(), view.Waits.end() - 1, [](auto wait) { return wait == 100ms; }));
    EXPECT_EQ(view.Waits.back(), 50ms);
    EXPECT_EQ(view.Now().Minute, 6);
    EXPECT_EQ(view.Now().Second, 0);
    EXPECT_EQ(view.Now().Millisecond, 0);
    EXPECT_FALSE(state.StopFlag);
}

TEST(DiskScheduleTest, TheColonOfTheHintIsATimeSeparatorToo) {
    TDiskHashingState state;
    TRecordingDiskView view;
    EXPECT_TRUE(AwaitSchedule({"09:06", kToday}, state, view));
    EXPECT_EQ(view.Now().Minute, 6);
}

// The expected text gives day, month and two-digit year, so 2 January 2027 reads 02-01-27.
TEST(DiskScheduleTest, AStartOnALaterDayIsGivenWithItsDate) {
    TDiskHashingState state;
    TRecordingDiskView view;
    // Raising the flag while the message is open spares the test nearly eleven million steps of
    // 100 ms on the view's clock.
    view.OnMessage = [&state](const std::string&) { state.StopFlag = true; };
    AwaitSchedule({"01.30", year{2027} / 1 / 2}, state, view);
    EXPECT_EQ(view.Messages,
              std::vector<std::string>{"Hashing will start at: 02-01-27 01.30. Click OK to continue..."});
}

// Unlike a time already past when entered, this returns false and leaves the stop flag down. The
// clock goes from 09:05:07 to 09:06:07, seven seconds beyond the start.
TEST(DiskScheduleTest, AStartThatPassesWhileTheMessageIsOpenStartsNothing) {
    TDiskHashingState state;
    TRecordingDiskView view;
    view.OnMessage = [&view](const std::string&) { view.Clock += 1min; };
    EXPECT_FALSE(AwaitSchedule({"09.06", kToday}, state, view));
    // The announcement of the start came first, so only the last message is compared.
    EXPECT_EQ(view.Messages.back(), "The scheduled start time you entered has now elasped.");
    EXPECT_FALSE(state.StopFlag);
    EXPECT_TRUE(view.Waits.empty());
}

TEST(DiskScheduleTest, StopDuringTheWaitEndsItAndTheDiskIsNotRead) {
    TDiskHashingState state;
    TRecordingDiskView view;
    // The third wait raises the flag, as the Stop button would from within a wait, and no fourth
    // may follow.
    view.OnWait = [&](milliseconds) {
        if (view.Waits.size() == 3)
            state.StopFlag = true;
    };
    // The result is true even though the run was stopped, so a caller has to look at the flag as
    // well.
    EXPECT_TRUE(AwaitSchedule({"10.00", kToday}, state, view));
    EXPECT_EQ(view.Waits.size(), 3u);
    EXPECT_EQ(view.Fields[TDiskField::StartTime], "Stopped before the scheduled start");
    TScriptedDisk disk("abc");
    // The same state goes on to HashDisk, which must see the flag still raised and make no call on
    // the disk.
    EXPECT_FALSE(HashDisk({"/dev/sdz ", "", ""}, state, disk, view).Read);
    EXPECT_TRUE(disk.Calls.empty());
}

} // namespace
} // namespace pondmark::test
