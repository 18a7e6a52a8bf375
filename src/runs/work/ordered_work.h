#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hash/stop_flag.h"
#include "runs/work/ring.h"

namespace pondmark {

// How an ordered work spreads its items over threads.
struct TWorkShape {
    int Threads = 1;
    // Raised, from any thread, to end the work under way; none gives the work a flag of its own.
    TStopFlag* Stop = nullptr;
    // How many items of one device may be worked on at once, of `threads`; by default 1 on a disk
    // that turns, so that it is read in order and not made to seek, and all of them elsewhere.
    // While a device held to fewer keeps ending its items as fast as only memory serves them
    // (they come from the page cache), it gets all the threads, until an item is slow again.
    std::function<int(std::uint64_t device, int threads)> ReadersOf;
    // The entries not yet handed back, at most; 0 for enough per thread that a slow entry at the
    // head does not leave the other threads idle.
    std::size_t EntriesInFlight = 0;
};

// One piece of work: it runs on one of the threads, ends early when `stop` is raised, and keeps
// what it makes for its delivery. It returns the bytes it read when Bytes could not tell them
// beforehand (a file the walk did not look at), and 0 otherwise: the speed of its device is
// judged by them.
struct TWorkItem {
    std::function<std::uint64_t(const TStopFlag& stop)> Work;
    std::uint64_t Device = 0; // where it reads from
    std::uint64_t Bytes = 0;  // what it adds to the bytes in flight: its length as listed, or 0
    std::string Name;         // what the adding thread is told it waits for
};

// Work done on a pool of threads and handed back on the thread that adds it, in the order it was
// added, whatever order it ends in. An entry without work (a row that needs none) keeps its place
// in that order too. The entries not yet handed back are bounded in number and in bytes, so that
// memory does not grow with the work and a stop does not wait for much.
class TOrderedWork {
public:
    // Runs on the adding thread once its entry's work is done, in the order of the entries, with
    // what the work raised (none when it ended well); false to hand back nothing more, which
    // stops the work.
    using TDelivery = std::function<bool(std::exception_ptr error)>;
    // Called about every kWaitSlice while the adding thread waits for the oldest entry.
    using TWaiting = std::function<void(const std::string& head)>;

    static constexpr std::chrono::milliseconds kWaitSlice{20};

    explicit TOrderedWork(TWorkShape shape);
    // Ends the work under way and waits for the threads.
    ~TOrderedWork();
    TOrderedWork(const TOrderedWork&) = delete;
    TOrderedWork& operator=(const TOrderedWork&) = delete;

    // Hands back every entry that is due, and while the entries in flight leave no room for one
    // of `bytes` more, waits for the oldest. What is to be added is best decided after this: a
    // stop asked for meanwhile, or a choice changed, then holds for it.
    void WaitForRoom(std::uint64_t bytes, const TWaiting& waiting);
    // Adds an entry after those before it, once there is room for it. A delivery that raises
    // leaves through here, through WaitForRoom or through Finish.
    void Add(std::optional<TWorkItem> item, TDelivery deliver, const TWaiting& waiting);
    // Hands back the entries at the head whose work is done, without waiting: a work fed now
    // and then lets its results out while the adding thread waits on something else.
    void HandBackDone();
    // Hands back every entry, waiting for the work under way.
    void Finish(const TWaiting& waiting);
    // Hands back the entries before the first whose work no thread has begun, waiting for the
    // work under way, and forgets that entry and every later one: the work ends without waiting
    // for what was not begun.
    void FinishBegun(const TWaiting& waiting);
    // Ends the work under way through the stop flag and forgets every entry not handed back;
    // what is added afterwards is forgotten too.
    void Stop();
    bool Stopped() const;

    int Threads() const { return static_cast<int>(threads_.size()); }
    // The entries not yet handed back, at most, of a work of this shape.
    static std::size_t MostEntries(const TWorkShape& shape);

private:
    // What a device allows, and what it has under way. Guarded by the mutex but for Number.
    struct TDevice {
        std::uint64_t Number = 0;
        int Rule = 1;    // readers by its kind
        int Readers = 1; // now: the rule, or every thread while its items come from memory
        int Busy = 0;
        int QuickInARow = 0;
    };

    // The entries belong to the adding thread; a thread that takes one writes only Taken (under
    // the mutex), Error, and then Done.
    struct TEntry {
        std::optional<TWorkItem> Item;
        TDelivery Deliver;
        TDevice* Device = nullptr;
        bool Taken = false;
        // Its work has begun, or is about to; set by the thread that took it.
        std::atomic<bool> Begun = false;
        std::exception_ptr Error;
        std::atomic<bool> Done = false;

        void Clear();
    };

    void Serve();
    // The oldest item not taken whose device has a reader free, with the small items of that
    // device that follow it; none when there is none.
    void Take(std::vector<TEntry*>& batch);
    // An item of `device` took `elapsed` for `bytes`: the device's readers follow.
    void Ended(TDevice& device, std::uint64_t bytes, std::chrono::steady_clock::duration elapsed);
    // Hands the items added since last time to the threads, and wakes one.
    void Publish();
    // Moves the items added since last time to those the threads take; under the mutex.
    void Collect();
    bool Full(std::uint64_t adding) const;
    // Hands back the entries at the head that are done.
    void DeliverDone();
    // An entry whose work FinishBegun leaves undone.
    bool NotBegun(const TEntry& entry) const;
    void WaitForHead(const TWaiting& waiting);
    void StopWork();
    TDevice& DeviceOf(std::uint64_t number);

    TWorkShape shape_;
    TStopFlag ownStop_{false};
    TStopFlag* stop_;
    std::size_t maxEntries_;
    std::uint64_t maxBytes_;

    // The adding thread's own.
    TRing<TEntry> entries_; // in order; those done wait for the ones before them
    std::uint64_t bytesInFlight_ = 0;
    bool stopped_ = false;

    // Taken after mutex_ when both are.
    std::mutex unpublishedMutex_;
    std::vector<TEntry*> unpublished_; // added, not yet among untaken_

    mutable std::mutex mutex_;
    std::condition_variable itemAdded_; // or a reader freed, or the end
    std::condition_variable itemDone_;
    std::deque<TEntry*> untaken_; // the items published that no thread has taken, in order
    std::deque<TDevice> devices_; // those met; their places do not move
    // Threads waiting for items, read without the mutex by the adding thread.
    std::atomic<int> sleeping_ = 0;
    bool headAwaited_ = false; // the adding thread waits for an item to be done
    // FinishBegun is under way: the items taken but not begun are not begun at all.
    std::atomic<bool> finishingBegun_ = false;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

// One per core, at least one.
int AutomaticThreads();

} // namespace pondmark
