#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "runs/ordered_work.h"

namespace pondmark::test {
namespace {

// The first job ends last, yet every result comes back in the order the jobs were added.
TEST(OrderedWorkTest, ResultsComeInTheOrderOfTheJobs) {
    TOrderedWork<int> work(4);
    std::atomic<int> finished{0};
    for (int job = 0; job < 4; ++job)
        work.Add([job, &finished] {
            if (job == 0)
                while (finished.load() < 3)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++finished;
            return job;
        });
    EXPECT_FALSE(work.HasRoom());
    int waits = 0;
    for (int job = 0; job < 4; ++job)
        EXPECT_EQ(work.TakeOldest([&] { ++waits; }, std::chrono::milliseconds(1)), job);
    EXPECT_TRUE(work.Empty());
}

TEST(OrderedWorkTest, AJobsErrorIsRaisedWhenItsResultIsTaken) {
    TOrderedWork<int> work(2);
    work.Add([]() -> int { throw std::runtime_error("broken"); });
    work.Add([] { return 2; });
    EXPECT_THROW(work.TakeOldest([] {}), std::runtime_error);
    EXPECT_EQ(work.TakeOldest([] {}), 2);
}

} // namespace
} // namespace pondmark::test
