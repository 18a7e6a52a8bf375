// Work spread over threads and handed back in the order it was added.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "runs/work/ordered_work.h"

namespace pondmark::test {
namespace {

const TOrderedWork::TWaiting kNoWaiting = [](const std::string&) {};

// Lets a test wait, without a deadline it would assert, for what threads do.
class TLatch {
public:
    void Count() {
        const std::lock_guard lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    // Waits until the count reaches `count`; false when it has not in a minute, which no loaded
    // machine needs.
    bool WaitFor(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// Items of more bytes than a thread takes together go one to a thread.
constexpr std::uint64_t kAloneBytes = 1 << 20;

TWorkShape Shape(int threads) {
    TWorkShape shape;
    shape.Threads = threads;
    shape.ReadersOf = [](std::uint64_t, int all) { return all; };
    return shape;
}

// Each item waits until every item after it has ended: they end in the reverse of their order.
TEST(OrderedWorkTest, ResultsEndingInReverseOrderAreHandedBackInTheOrderAdded) {
    constexpr int kItems = 6;
    std::atomic<int> endedCount = 0;
    std::vector<int> delivered;
    {
        TOrderedWork work(Shape(kItems));
        for (int i = 0; i < kItems; ++i) {
            auto value = std::make_shared<int>(-1);
            TWorkItem item{[&, i, value](const TStopFlag&) {
                               while (endedCount.load() < kItems - 1 - i)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                               *value = i * 10;
                               ++endedCount;
                               return std::uint64_t{0};
                           },
                           0, kAloneBytes, std::to_string(i)};
            work.Add(
                std::move(item),
                [&, value](std::exception_ptr error) {
                    EXPECT_FALSE(error);
                    delivered.push_back(*value);
                    return true;
                },
                kNoWaiting);
        }
        work.Finish(kNoWaiting);
    }
    EXPECT_EQ(delivered, (std::vector<int>{0, 10, 20, 30, 40, 50}));
}

TEST(OrderedWorkTest, EntriesWithoutWorkKeepTheirPlaceAndAnErrorComesWithItsEntry) {
    TOrderedWork work(Shape(3));
    std::vector<std::string> delivered;
    const auto deliver = [&](std::string name) {
        return [&delivered, name](std::exception_ptr error) {
            if (!error) {
                delivered.push_back(name);
                return true;
            }
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& raised) {
                delivered.push_back(name + ": " + raised.what());
            }
            return true;
        };
    };
    const auto slow = [](const TStopFlag&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return std::uint64_t{0};
    };
    work.Add(TWorkItem{slow, 0, 0, "a"}, deliver("a"), kNoWaiting);
    work.Add(std::nullopt, deliver("no work"), kNoWaiting);
    work.Add(TWorkItem{[](const TStopFlag&) -> std::uint64_t { throw std::runtime_error("unreadable"); }, 0, 0, "b"},
             deliver("b"), kNoWaiting);
    work.Add(std::nullopt, deliver("no work either"), kNoWaiting);
    work.Finish(kNoWaiting);
    EXPECT_EQ(delivered, (std::vector<std::string>{"a", "no work", "b: unreadable", "no work either"}));
}

TEST(OrderedWorkTest, TheAddingThreadIsToldWhichEntryItWaitsFor) {
    TOrderedWork work(Shape(1));
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    work.Add(
        TWorkItem{[released](const TStopFlag&) {
                      released.wait();
                      return std::uint64_t{0};
                  },
                  0, 0, "/big.iso"},
        [](std::exception_ptr) { return true; }, kNoWaiting);
    std::vector<std::string> told;
    work.Finish([&](const std::string& head) {
        told.push_back(head);
        if (told.size() == 2)
            release.set_value();
    });
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told, std::vector<std::string>(told.size(), "/big.iso"));
}

// However many items are added, the entries not handed back stay within the bound: memory does
// not grow with the work.
TEST(OrderedWorkTest, EntriesInFlightStayBounded) {
    constexpr int kItems = 20000;
    TWorkShape shape = Shape(2);
    shape.EntriesInFlight = 8;
    TOrderedWork work(shape);
    std::atomic<int> started = 0;
    int delivered = 0, mostInFlight = 0;
    for (int i = 0; i < kItems; ++i) {
        work.Add(
            TWorkItem{[&](const TStopFlag&) {
                          ++started;
                          return std::uint64_t{0};
                      },
                      0, 0, ""},
            [&](std::exception_ptr) {
                ++delivered;
                return true;
            },
            kNoWaiting);
        mostInFlight = std::max(mostInFlight, i + 1 - delivered);
    }
    work.Finish(kNoWaiting);
    EXPECT_EQ(delivered, kItems);
    EXPECT_LE(mostInFlight, 8);
}

// A file larger than the bytes allowed in flight still goes, alone.
TEST(OrderedWorkTest, AnItemOfMoreBytesThanTheBoundStillGoes) {
    TOrderedWork work(Shape(4));
    int delivered = 0;
    for (int i = 0; i < 3; ++i)
        work.Add(
            TWorkItem{[](const TStopFlag&) { return std::uint64_t{0}; }, 0, std::uint64_t(1) << 40, ""},
            [&](std::exception_ptr) {
                ++delivered;
                return true;
            },
            kNoWaiting);
    work.Finish(kNoWaiting);
    EXPECT_EQ(delivered, 3);
}

// Device 7 turns: it is read by one thread at a time; device 8 by all of them at once.
TEST(OrderedWorkTest, ADeviceGetsNoMoreReadersAtOnceThanItsRuleAllows) {
    TWorkShape shape = Shape(4);
    shape.ReadersOf = [](std::uint64_t device, int all) { return device == 7 ? 1 : all; };
    std::mutex mutex;
    std::map<std::uint64_t, int> busy, mostBusy;
    TLatch fourOnEight;
    TOrderedWork work(shape);
    const auto item = [&](std::uint64_t device) {
        return TWorkItem{[&, device](const TStopFlag&) {
                             {
                                 const std::lock_guard lock(mutex);
                                 mostBusy[device] = std::max(mostBusy[device], ++busy[device]);
                             }
                             if (device == 8) {
                                 // All four readers of device 8 are in here together.
                                 fourOnEight.Count();
                                 fourOnEight.WaitFor(4);
                             } else {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
                             }
                             const std::lock_guard lock(mutex);
                             --busy[device];
                             return std::uint64_t{0};
                         },
                         device, kAloneBytes, ""};
    };
    for (int i = 0; i < 12; ++i)
        work.Add(
            item(7), [](std::exception_ptr) { return true; }, kNoWaiting);
    for (int i = 0; i < 4; ++i)
        work.Add(
            item(8), [](std::exception_ptr) { return true; }, kNoWaiting);
    work.Finish(kNoWaiting);
    EXPECT_EQ(mostBusy[7], 1);
    EXPECT_EQ(mostBusy[8], 4);
}

// Two more items of `device` are under way together: it has more than one reader now.
void ExpectTwoUnderWayTogether(TOrderedWork& work, std::uint64_t device) {
    TLatch together;
    for (int i = 0; i < 2; ++i)
        work.Add(
            TWorkItem{[&](const TStopFlag&) {
                          together.Count();
                          EXPECT_TRUE(together.WaitFor(2));
                          return std::uint64_t{0};
                      },
                      device, kAloneBytes, ""},
            [](std::exception_ptr) { return true; }, kNoWaiting);
    work.Finish(kNoWaiting);
}

// A disk that turns, whose items end as fast as memory serves them (its files are in the page
// cache), gets every thread: the last two of its items here are under way together.
TEST(OrderedWorkTest, ATurningDiskWhoseItemsComeFromMemoryGetsEveryThread) {
    TWorkShape shape = Shape(4);
    shape.ReadersOf = [](std::uint64_t, int) { return 1; };
    TOrderedWork work(shape);
    for (int i = 0; i < 200; ++i)
        work.Add(
            TWorkItem{[](const TStopFlag&) { return std::uint64_t{0}; }, 7, 0, ""},
            [](std::exception_ptr) { return true; }, kNoWaiting);
    work.Finish(kNoWaiting);
    ExpectTwoUnderWayTogether(work, 7);
}

// An item of a file the walk did not look at tells what it read once it is done: a disk that
// turns whose items read many bytes in a few milliseconds serves them from memory, and gets every
// thread, though none of them listed a length.
TEST(OrderedWorkTest, ItemsThatTellTheirBytesOnlyOnceReadStillOpenATurningDisk) {
    TWorkShape shape = Shape(4);
    shape.ReadersOf = [](std::uint64_t, int) { return 1; };
    TOrderedWork work(shape);
    for (int i = 0; i < 20; ++i)
        work.Add(
            TWorkItem{[](const TStopFlag&) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(3));
                          return std::uint64_t{64} << 20;
                      },
                      7, 0, ""},
            [](std::exception_ptr) { return true; }, kNoWaiting);
    work.Finish(kNoWaiting);
    ExpectTwoUnderWayTogether(work, 7);
}

// FinishBegun waits for the work begun and hands it back, and begins no other: not even the rest
// of the batch that the one thread took together with the item under way.
TEST(OrderedWorkTest, FinishBegunBeginsNothingMoreThoughItWasTaken) {
    TOrderedWork work(Shape(1));
    TLatch aBegun, aReleased, bBegun, bReleased;
    std::atomic<int> othersRun = 0;
    std::vector<std::string> delivered;
    const auto add = [&](const std::string& name, std::function<void()> body) {
        work.Add(
            TWorkItem{[body](const TStopFlag&) {
                          body();
                          return std::uint64_t{0};
                      },
                      0, 0, name},
            [&delivered, name](std::exception_ptr) {
                delivered.push_back(name);
                return true;
            },
            kNoWaiting);
    };
    add("a", [&] {
        aBegun.Count();
        aReleased.WaitFor(1);
    });
    ASSERT_TRUE(aBegun.WaitFor(1));
    // Added while the thread is busy, they reach it together once "a" ends.
    add("b", [&] {
        bBegun.Count();
        bReleased.WaitFor(1);
    });
    add("c", [&] { ++othersRun; });
    add("d", [&] { ++othersRun; });
    aReleased.Count();
    ASSERT_TRUE(bBegun.WaitFor(1));
    work.FinishBegun([&](const std::string&) { bReleased.Count(); });
    EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(othersRun, 0);
}

// A stop ends the work under way through the stop flag and hands nothing more back.
TEST(OrderedWorkTest, StopEndsTheWorkUnderWayAndForgetsTheRest) {
    TStopFlag stop = false;
    TWorkShape shape = Shape(2);
    shape.Stop = &stop;
    TOrderedWork work(shape);
    TLatch started;
    std::atomic<int> ended = 0;
    int delivered = 0;
    for (int i = 0; i < 2; ++i)
        work.Add(
            TWorkItem{[&](const TStopFlag& flag) {
                          started.Count();
                          while (!flag.load())
                              std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          ++ended;
                          return std::uint64_t{0};
                      },
                      0, kAloneBytes, ""},
            [&](std::exception_ptr) {
                ++delivered;
                return true;
            },
            kNoWaiting);
    ASSERT_TRUE(started.WaitFor(2));
    work.Stop();
    EXPECT_TRUE(stop.load());
    EXPECT_EQ(ended.load(), 2);
    work.Add(
        std::nullopt, [&](std::exception_ptr) { return ++delivered, true; }, kNoWaiting);
    work.Finish(kNoWaiting);
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(work.Stopped());
}

// A delivery that says no more stops the work: the entries after it are not handed back, done
// or not.
TEST(OrderedWorkTest, ADeliveryThatAsksForNoMoreStopsTheWork) {
    TOrderedWork work(Shape(4));
    std::vector<int> delivered;
    for (int i = 0; i < 10; ++i)
        work.Add(
            TWorkItem{[](const TStopFlag&) { return std::uint64_t{0}; }, 0, 0, ""},
            [&, i](std::exception_ptr) {
                delivered.push_back(i);
                return i < 3;
            },
            kNoWaiting);
    work.Finish(kNoWaiting);
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(work.Stopped());
}

// A delivery that raises leaves through Add or Finish; the work then ends without waiting for
// what it will never hand back.
TEST(OrderedWorkTest, ADeliveryThatRaisesLeavesAndTheWorkStillEnds) {
    TStopFlag stop = false;
    TWorkShape shape = Shape(2);
    shape.Stop = &stop;
    // The first item ends once the second, which ends only when stopped, is under way.
    TLatch secondStarted;
    const auto endless = [&](const TStopFlag& flag) {
        secondStarted.Count();
        while (!flag.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::uint64_t{0};
    };
    EXPECT_THROW(
        {
            TOrderedWork work(shape);
            work.Add(
                TWorkItem{[&](const TStopFlag&) {
                              secondStarted.WaitFor(1);
                              return std::uint64_t{0};
                          },
                          0, kAloneBytes, ""},
                [](std::exception_ptr) -> bool { throw std::runtime_error("cannot be compared"); }, kNoWaiting);
            work.Add(
                TWorkItem{endless, 0, kAloneBytes, ""}, [](std::exception_ptr) { return true; }, kNoWaiting);
            work.Finish(kNoWaiting);
        },
        std::runtime_error);
    EXPECT_TRUE(stop.load());
}

} // namespace
} // namespace pondmark::test
