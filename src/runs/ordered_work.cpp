/*
 * Runs work items on a fixed set of threads and delivers their results in the order they were
 * added. The adding thread queues entries and, inside its own calls, delivers finished ones from
 * the head; the workers take any entry whose device has a reader to spare. One mutex guards the
 * queue, the counts and the stopped state, and is released while an item works or a callback runs.
 * A stop is final: entries not yet delivered are dropped, and later additions are ignored.
 */
#include "runs/ordered_work.h"

#include <algorithm>

#include "platform/device_kind.h"

namespace pondmark {
namespace {

// Entries in flight per thread: enough that a slow entry at the head does not leave the others
// idle while the entries after it wait to be handed back.
constexpr std::size_t kEntriesPerThread = 256;
// Bytes in flight: what a stop that lets the entries in hand finish may still have to read.
constexpr std::uint64_t kBytesInFlight = 256ull << 20;

int ReadersByDeviceKind(std::uint64_t device, int threads) { return platform::IsRotatingDisk(device) ? 1 : threads; }

} // namespace

// hardware_concurrency may return 0 when the number is not known.
int AutomaticThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

TOrderedWork::TOrderedWork(TWorkShape shape) : shape_(std::move(shape)) {
    stop_ = shape_.Stop != nullptr ? shape_.Stop : &ownStop_;
    shape_.Threads = std::max(shape_.Threads, 1);
    if (!shape_.ReadersOf)
        shape_.ReadersOf = ReadersByDeviceKind;
    maxEntries_ = shape_.EntriesInFlight > 0 ? shape_.EntriesInFlight
                                             : kEntriesPerThread * static_cast<std::size_t>(shape_.Threads);
    maxBytes_ = kBytesInFlight;
    // The threads start last, since Serve uses the members set above.
    threads_.reserve(static_cast<std::size_t>(shape_.Threads));
    for (int i = 0; i < shape_.Threads; ++i)
        threads_.emplace_back([this] { Serve(); });
}

TOrderedWork::~TOrderedWork() {
    std::unique_lock lock(mutex_);
    // Work under way ends before the threads are told to leave; what is still queued is dropped
    // without a delivery.
    StopLocked(lock);
    ending_ = true;
    lock.unlock();
    itemAdded_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void TOrderedWork::Add(std::optional<TWorkItem> item, TDelivery deliver, const TWaiting& waiting) {
    // Found before the lock is taken: deviceReaders_ is used by the adding thread alone.
    const int readers = item ? ReadersOf(item->Device) : 0;
    const std::uint64_t bytes = item ? item->Bytes : 0;
    std::unique_lock lock(mutex_);
    WaitForRoom(lock, bytes, waiting);
    // Waiting for room releases the lock and runs callbacks, so a stop may have come meanwhile.
    if (stopped_)
        return;
    const bool work = item.has_value();
    // untaken_ and the workers keep pointers to entries, so an entry must stay at its address
    // until it is done.
    TEntry& entry = entries_.emplace_back();
    entry.Item = std::move(item);
    entry.Deliver = std::move(deliver);
    entry.Readers = readers;
    // An entry without an item is born done: it only holds its place in the order, and is
    // delivered at once when it is the head.
    entry.Done = !work;
    bytesInFlight_ += bytes;
    if (work) {
        untaken_.push_back(&entry);
        itemAdded_.notify_one();
    }
    DeliverDone(lock);
}

void TOrderedWork::WaitForRoom(std::uint64_t bytes, const TWaiting& waiting) {
    std::unique_lock lock(mutex_);
    WaitForRoom(lock, bytes, waiting);
}

void TOrderedWork::WaitForRoom(std::unique_lock<std::mutex>& lock, std::uint64_t bytes, const TWaiting& waiting) {
    DeliverDone(lock);
    while (!stopped_ && Full(bytes)) {
        WaitForHead(lock, waiting);
        DeliverDone(lock);
    }
}

void TOrderedWork::Finish(const TWaiting& waiting) {
    std::unique_lock lock(mutex_);
    for (DeliverDone(lock); !stopped_ && !entries_.empty(); DeliverDone(lock))
        WaitForHead(lock, waiting);
}

// Must not be called from an item's own work, as it waits for that work to end.
void TOrderedWork::Stop() {
    std::unique_lock lock(mutex_);
    StopLocked(lock);
}

bool TOrderedWork::Stopped() const {
    const std::lock_guard lock(mutex_);
    return stopped_;
}

void TOrderedWork::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        TEntry* entry = nullptr;
        // The predicate also takes the entry, so finding and claiming it happen under one hold of
        // the lock.
        itemAdded_.wait(lock, [&] { return ending_ || (entry = Take()) != nullptr; });
        if (ending_)
            return;
        const std::uint64_t device = entry->Item->Device;
        ++Busy(device);
        lock.unlock();
        std::exception_ptr error;
        try {
            entry->Item->Work(*stop_);
        } catch (...) {
            // An exception must not leave the thread; it travels with the entry to its delivery.
            error = std::current_exception();
        }
        lock.lock();
        entry->Error = error;
        entry->Done = true;
        // A reader of a device at its limit is free again: an item that waited for it may go.
        if (Busy(device)-- == entry->Readers)
            itemAdded_.notify_one();
        itemDone_.notify_one();
    }
}

// Passes over entries whose device is at its limit: with a disk of one reader busy, its next file
// stays queued and a later file on another disk goes first.
TOrderedWork::TEntry* TOrderedWork::Take() {
    for (auto it = untaken_.begin(); it != untaken_.end(); ++it) {
        TEntry* entry = *it;
        if (Busy(entry->Item->Device) < entry->Readers) {
            untaken_.erase(it);
            entry->Taken = true;
            return entry;
        }
    }
    return nullptr;
}

int& TOrderedWork::Busy(std::uint64_t device) {
    for (auto& [known, busy] : readersBusy_)
        if (known == device)
            return busy;
    return readersBusy_.emplace_back(device, 0).second;
}

// With 200 MiB in flight, a file of 100 MiB has to wait, as 300 exceeds 256.
bool TOrderedWork::Full(std::uint64_t adding) const {
    // One entry always fits, however large its file.
    return !entries_.empty() && (entries_.size() >= maxEntries_ || bytesInFlight_ + adding > maxBytes_);
}

void TOrderedWork::DeliverDone(std::unique_lock<std::mutex>& lock) {
    while (!stopped_ && !entries_.empty() && entries_.front().Done) {
        // Taken off the queue before the callback, so a delivery that raises is not repeated and
        // the room is already free.
        TEntry entry = std::move(entries_.front());
        entries_.pop_front();
        bytesInFlight_ -= entry.Item ? entry.Item->Bytes : 0;
        lock.unlock();
        const bool goOn = entry.Deliver(entry.Error);
        lock.lock();
        if (!goOn)
            StopLocked(lock);
    }
}

void TOrderedWork::WaitForHead(std::unique_lock<std::mutex>& lock, const TWaiting& waiting) {
    while (!stopped_ && !entries_.empty() && !entries_.front().Done) {
        if (itemDone_.wait_for(lock, kWaitSlice, [&] { return stopped_ || entries_.empty() || entries_.front().Done; }))
            return;
        // A head that is not done has an item. Its name is copied because the entry may go once
        // the lock is released.
        const std::string head = entries_.front().Item->Name;
        lock.unlock();
        waiting(head);
        lock.lock();
    }
}

void TOrderedWork::StopLocked(std::unique_lock<std::mutex>& lock) {
    stopped_ = true;
    // Cleared first, so that no worker begins another entry while the wait below releases the
    // lock.
    untaken_.clear();
    const auto underWay = [&] {
        return std::any_of(entries_.begin(), entries_.end(), [](const TEntry& entry) { return entry.Taken && !entry.Done; });
    };
    // Workers still write to their entries, so these must end before the queue is cleared. With
    // none under way, the stop flag is left as it is.
    if (underWay()) {
        *stop_ = true;
        itemDone_.wait(lock, [&] { return !underWay(); });
    }
    entries_.clear();
    bytesInFlight_ = 0;
}

int TOrderedWork::ReadersOf(std::uint64_t device) {
    for (const auto& [known, readers] : deviceReaders_)
        if (known == device)
            return readers;
    // At least 1, or the device's entries would never be taken; with 4 threads, an answer of 0
    // becomes 1 and 9 becomes 4.
    const int readers = std::clamp(shape_.ReadersOf(device, shape_.Threads), 1, shape_.Threads);
    deviceReaders_.emplace_back(device, readers);
    return readers;
}

} // namespace pondmark
