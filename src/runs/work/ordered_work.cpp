#include "runs/work/ordered_work.h"

#include <algorithm>

#include "platform/device_kind.h"

namespace pondmark {
namespace {

// Entries in flight per thread: enough that a slow entry at the head does not leave the others
// idle while the entries after it wait to be handed back.
constexpr std::size_t kEntriesPerThread = 256;
// Bytes in flight: what a stop that lets the entries in hand finish may still have to read.
constexpr std::uint64_t kBytesInFlight = 256ull << 20;

// An item ends as quickly as memory serves it within this time plus its bytes at this pace: a
// disk that turns takes longer to find a file, and does not deliver so fast.
constexpr auto kQuickItemTime = std::chrono::milliseconds(1);
constexpr std::uint64_t kMemoryBytesPerSecond = 400ull << 20;
// Items of a device ended quickly one after the other before it gets all the threads.
constexpr int kQuickItemsToOpen = 8;
// The most items, and bytes, a thread takes at once.
constexpr std::size_t kMostInBatch = 16;
constexpr std::uint64_t kBatchBytes = 256 << 10;
// Items added are handed to the threads this many at a time, unless a thread collects them first.
constexpr std::size_t kPublishEvery = 32;

int ReadersByDeviceKind(std::uint64_t device, int threads) {
    return platform::IsRotatingDisk(device) ? 1 : threads;
}

} // namespace

int AutomaticThreads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t TOrderedWork::MostEntries(const TWorkShape& shape) {
    return shape.EntriesInFlight > 0 ? shape.EntriesInFlight
                                     : kEntriesPerThread * static_cast<std::size_t>(std::max(shape.Threads, 1));
}

void TOrderedWork::TEntry::Clear() {
    Item.reset();
    Deliver = nullptr;
    Device = nullptr;
    Taken = false;
    Begun = false;
    Error = nullptr;
    Done = false;
}

TOrderedWork::TOrderedWork(TWorkShape shape)
    : shape_(std::move(shape)), maxEntries_(MostEntries(shape_)), entries_(maxEntries_) {
    stop_ = shape_.Stop != nullptr ? shape_.Stop : &ownStop_;
    shape_.Threads = std::max(shape_.Threads, 1);
    if (!shape_.ReadersOf)
        shape_.ReadersOf = ReadersByDeviceKind;
    maxBytes_ = kBytesInFlight;
    threads_.reserve(static_cast<std::size_t>(shape_.Threads));
    for (int i = 0; i < shape_.Threads; ++i)
        threads_.emplace_back([this] { Serve(); });
}

TOrderedWork::~TOrderedWork() {
    StopWork();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    itemAdded_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void TOrderedWork::Add(std::optional<TWorkItem> item, TDelivery deliver, const TWaiting& waiting) {
    const std::uint64_t bytes = item ? item->Bytes : 0;
    WaitForRoom(bytes, waiting);
    if (stopped_)
        return;
    TDevice* device = item ? &DeviceOf(item->Device) : nullptr;
    TEntry& entry = entries_.emplace_back();
    entry.Item = std::move(item);
    entry.Deliver = std::move(deliver);
    entry.Device = device;
    bytesInFlight_ += bytes;
    if (device == nullptr) {
        entry.Done = true;
    } else {
        // Items are handed to the threads a few at a time, so that the threads and this one meet
        // on the mutex less often than once an item; a thread that ends its work collects them
        // itself, and while every thread waits they are handed out at once.
        std::size_t unpublished = 0;
        {
            const std::lock_guard lock(unpublishedMutex_);
            unpublished_.push_back(&entry);
            unpublished = unpublished_.size();
        }
        if (unpublished >= kPublishEvery || bytes >= kBatchBytes || sleeping_ == Threads())
            Publish();
    }
    DeliverDone();
}

void TOrderedWork::WaitForRoom(std::uint64_t bytes, const TWaiting& waiting) {
    DeliverDone();
    while (!stopped_ && Full(bytes)) {
        WaitForHead(waiting);
        DeliverDone();
    }
}

void TOrderedWork::HandBackDone() {
    DeliverDone();
}

void TOrderedWork::Finish(const TWaiting& waiting) {
    for (DeliverDone(); !stopped_ && !entries_.empty(); DeliverDone())
        WaitForHead(waiting);
}

void TOrderedWork::FinishBegun(const TWaiting& waiting) {
    finishingBegun_ = true;
    {
        const std::lock_guard lock(mutex_);
        Collect();
        untaken_.clear();
    }
    // No work begins from here on, so whether the head's has begun is settled.
    for (DeliverDone(); !stopped_ && !entries_.empty() && !NotBegun(entries_.front()); DeliverDone())
        WaitForHead(waiting);
    StopWork();
    finishingBegun_ = false;
}

bool TOrderedWork::NotBegun(const TEntry& entry) const {
    return finishingBegun_ && entry.Item && !entry.Begun;
}

void TOrderedWork::Stop() {
    StopWork();
}

bool TOrderedWork::Stopped() const {
    return stopped_;
}

void TOrderedWork::Serve() {
    std::unique_lock lock(mutex_);
    std::vector<TEntry*> batch;
    std::vector<std::chrono::steady_clock::duration> took;
    std::vector<std::uint64_t> read;
    for (;;) {
        for (;;) {
            Take(batch);
            if (!batch.empty() || ending_)
                break;
            // Counted asleep before it looks at the items not yet handed out: an item added after
            // the look by the last thread awake sees every thread asleep and is handed out at
            // once, waking one.
            ++sleeping_;
            Collect();
            Take(batch);
            if (batch.empty() && !ending_)
                itemAdded_.wait(lock);
            --sleeping_;
            if (!batch.empty())
                break;
        }
        if (ending_)
            return;
        // Items left for others, and threads asleep: one more wakes, which may wake the next.
        if (!untaken_.empty() && sleeping_ > 0)
            itemAdded_.notify_one();
        TDevice& device = *batch.front()->Device;
        ++device.Busy;
        lock.unlock();
        took.clear();
        read.clear();
        for (TEntry* entry : batch) {
            const auto start = std::chrono::steady_clock::now();
            std::uint64_t bytes = entry->Item->Bytes;
            // The rest of a batch taken before FinishBegun is left undone, not begun.
            if (finishingBegun_) {
                took.push_back({});
                read.push_back(bytes);
                continue;
            }
            entry->Begun = true;
            try {
                bytes = std::max(bytes, entry->Item->Work(*stop_));
            } catch (...) {
                entry->Error = std::current_exception();
            }
            took.push_back(std::chrono::steady_clock::now() - start);
            read.push_back(bytes);
        }
        lock.lock();
        --device.Busy;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Ended(device, read[i], took[i]);
            // The entry is the adding thread's again from here on.
            batch[i]->Done = true;
        }
        if (headAwaited_)
            itemDone_.notify_one();
    }
}

void TOrderedWork::Take(std::vector<TEntry*>& batch) {
    batch.clear();
    auto first = untaken_.begin();
    while (first != untaken_.end() && (*first)->Device->Busy >= (*first)->Device->Readers)
        ++first;
    if (first == untaken_.end())
        return;
    // Small items of one device go a few at a time, one after the other on this thread; no more
    // than the thread's share of those waiting, so that the others are not left without.
    const std::size_t share = std::max<std::size_t>(1, untaken_.size() / static_cast<std::size_t>(shape_.Threads));
    const std::size_t most = std::min(kMostInBatch, share);
    auto last = first;
    std::uint64_t bytes = 0;
    do {
        bytes += (*last)->Item->Bytes;
        (*last)->Taken = true;
        batch.push_back(*last++);
    } while (batch.size() < most && last != untaken_.end() && (*last)->Device == batch.front()->Device &&
             bytes + (*last)->Item->Bytes <= kBatchBytes);
    untaken_.erase(first, last);
}

void TOrderedWork::Ended(TDevice& device, std::uint64_t bytes, std::chrono::steady_clock::duration elapsed) {
    const bool wasFull = device.Busy + 1 >= device.Readers;
    if (device.Rule < shape_.Threads) {
        const auto memoryTime = kQuickItemTime + std::chrono::microseconds(bytes * 1000000 / kMemoryBytesPerSecond);
        if (elapsed > memoryTime) {
            device.QuickInARow = 0;
            device.Readers = device.Rule;
        } else if (++device.QuickInARow >= kQuickItemsToOpen && device.Readers < shape_.Threads) {
            device.Readers = shape_.Threads;
            itemAdded_.notify_all();
            return;
        }
    }
    // A reader of a device at its limit is free again: an item that waited for it may go.
    if (wasFull && device.Busy < device.Readers)
        itemAdded_.notify_one();
}

void TOrderedWork::Publish() {
    const std::lock_guard lock(mutex_);
    Collect();
    if (sleeping_ > 0)
        itemAdded_.notify_one();
}

void TOrderedWork::Collect() {
    const std::lock_guard lock(unpublishedMutex_);
    untaken_.insert(untaken_.end(), unpublished_.begin(), unpublished_.end());
    unpublished_.clear();
}

bool TOrderedWork::Full(std::uint64_t adding) const {
    // One entry always fits, however large its file.
    return !entries_.empty() && (entries_.size() >= maxEntries_ || bytesInFlight_ + adding > maxBytes_);
}

void TOrderedWork::DeliverDone() {
    while (!stopped_ && !entries_.empty() && entries_.front().Done && !NotBegun(entries_.front())) {
        TEntry& head = entries_.front();
        const TDelivery deliver = std::move(head.Deliver);
        const std::exception_ptr error = head.Error;
        bytesInFlight_ -= head.Item ? head.Item->Bytes : 0;
        entries_.pop_front();
        if (!deliver(error))
            StopWork();
    }
}

void TOrderedWork::WaitForHead(const TWaiting& waiting) {
    // What is added is handed out before anything is waited for.
    Publish();
    std::unique_lock lock(mutex_);
    while (!stopped_ && !entries_.empty() && !entries_.front().Done) {
        headAwaited_ = true;
        const bool done = itemDone_.wait_for(lock, kWaitSlice, [&] { return entries_.front().Done.load(); });
        headAwaited_ = false;
        if (done)
            return;
        const std::string head = entries_.front().Item->Name;
        lock.unlock();
        waiting(head);
        lock.lock();
    }
}

void TOrderedWork::StopWork() {
    stopped_ = true;
    std::unique_lock lock(mutex_);
    Collect();
    untaken_.clear();
    const auto underWay = [&] {
        return entries_.AnyOf([](const TEntry& entry) { return entry.Taken && !entry.Done; });
    };
    if (underWay()) {
        *stop_ = true;
        headAwaited_ = true;
        itemDone_.wait(lock, [&] { return !underWay(); });
        headAwaited_ = false;
    }
    lock.unlock();
    entries_.clear();
    bytesInFlight_ = 0;
}

TOrderedWork::TDevice& TOrderedWork::DeviceOf(std::uint64_t number) {
    for (TDevice& device : devices_)
        if (device.Number == number)
            return device;
    // The rule may read the system's description of the device.
    const int rule = std::clamp(shape_.ReadersOf(number, shape_.Threads), 1, shape_.Threads);
    const std::lock_guard lock(mutex_);
    return devices_.emplace_back(TDevice{number, rule, rule, 0, 0});
}

} // namespace pondmark
