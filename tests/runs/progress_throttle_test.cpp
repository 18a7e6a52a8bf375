/*
 * Checks when a progress throttle says a draw is due, on a clock moved by hand, so no test sleeps
 * and the exact edges of an interval can be tried.
 */
#include <gtest/gtest.h>

#include "runs/work/progress_throttle.h"

namespace pondmark::test {
namespace {

using namespace std::chrono_literals;

// A clock the test moves.
struct TestClock {
    std::chrono::steady_clock::time_point Now{};
    // The function reads Now through this object at each call, so the clock must outlive the
    // throttle and stay where it is.
    TProgressThrottle::TClock Reader() {
        return [this] { return Now; };
    }
};

TEST(ProgressThrottleTest, NothingIsDueBeforeTheRunHasLastedAnInterval) {
    TestClock clock;
    TProgressThrottle throttle(clock.Reader(), 250ms);
    EXPECT_FALSE(throttle.Due());
    clock.Now += 249ms;
    EXPECT_FALSE(throttle.Due());
    // At exactly 250 ms the interval counts as over.
    clock.Now += 1ms;
    EXPECT_TRUE(throttle.Due());
}

TEST(ProgressThrottleTest, OnceDueNotAgainUntilAnotherIntervalHasPassed) {
    TestClock clock;
    TProgressThrottle throttle(clock.Reader(), 250ms);
    clock.Now += 400ms;
    EXPECT_TRUE(throttle.Due());
    EXPECT_FALSE(throttle.Due());
    clock.Now += 200ms;
    EXPECT_FALSE(throttle.Due());
    // Counted from the draw at 400 ms, 250 ms have now passed.
    clock.Now += 50ms;
    EXPECT_TRUE(throttle.Due());
    // However long nothing asked, one draw is due, not one for each interval missed.
    clock.Now += 10s;
    EXPECT_TRUE(throttle.Due());
    EXPECT_FALSE(throttle.Due());
}

TEST(ProgressThrottleTest, ElapsedIsTheTimeSinceTheStart) {
    TestClock clock;
    TProgressThrottle throttle(clock.Reader());
    clock.Now += 1234ms;
    EXPECT_TRUE(throttle.Due());
    EXPECT_EQ(throttle.Elapsed(), 1234ms);
}

} // namespace
} // namespace pondmark::test
