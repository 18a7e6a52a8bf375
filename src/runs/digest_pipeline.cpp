/*
 * Runs digests on worker threads while keeping the order of the entries. Add appends an entry to
 * entries_ and points untaken_ at it; a worker takes it through TakeJob, digests it with the mutex
 * released and marks it Done; DeliverDone then pops finished entries from the head and runs their
 * deliveries, again with the mutex released. One mutex guards both queues, the byte count and the
 * busy counts. Nothing clears stopped_ once it is set, so a stopped pipeline cannot be used again.
 */
#include "runs/digest_pipeline.h"

#include <algorithm>

#include "platform/device_kind.h"

namespace pondmark {
namespace {

// Entries in flight per thread: enough that a slow file at the head does not leave the others
// idle while the files after it wait to be handed back.
constexpr std::size_t kEntriesPerThread = 256;
// Listed bytes in flight: what a stop that lets the files in hand finish may still have to read.
constexpr std::uint64_t kBytesInFlight = 256ull << 20;

int DefaultReadersOf(std::uint64_t device, int jobs) { return platform::IsRotatingDisk(device) ? 1 : jobs; }

} // namespace

// hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
int AutomaticJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

TDigestPipeline::TDigestPipeline(TDigestWork work) : work_(std::move(work)) {
    stop_ = work_.Stop != nullptr ? work_.Stop : &ownStop_;
    const int jobs = work_.Jobs > 0 ? work_.Jobs : AutomaticJobs();
    if (!work_.ReadersOf)
        work_.ReadersOf = DefaultReadersOf;
    work_.Jobs = jobs;
    maxEntries_ = kEntriesPerThread * static_cast<std::size_t>(jobs);
    maxBytes_ = kBytesInFlight;
    // The threads start last, since each may enter Work at once and needs the limits and work_
    // settled.
    threads_.reserve(static_cast<std::size_t>(jobs));
    for (int i = 0; i < jobs; ++i)
        threads_.emplace_back([this] { Work(); });
}

TDigestPipeline::~TDigestPipeline() {
    std::unique_lock lock(mutex_);
    // Stopping comes before ending_: it waits until no worker holds an entry, so the join below
    // waits for no digest.
    StopLocked(lock);
    ending_ = true;
    lock.unlock();
    jobAdded_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void TDigestPipeline::Add(std::optional<TDigestJob> job, TDelivery deliver, const TWaiting& waiting) {
    // Asked before the lock is taken, so that a slow ReadersOf does not hold up the workers.
    const int readers = job ? ReadersOf(job->Device) : 0;
    const std::uint64_t bytes = job ? job->Bytes : 0;
    std::unique_lock lock(mutex_);
    DeliverDone(lock);
    while (!stopped_ && Full(bytes)) {
        WaitForHead(lock, waiting);
        DeliverDone(lock);
    }
    if (stopped_)
        return;
    const bool digest = job.has_value();
    // A deque keeps references to its other elements valid through emplace_back and pop_front,
    // which the pointers in untaken_ and in the workers rely on.
    TEntry& entry = entries_.emplace_back();
    entry.Job = std::move(job);
    entry.Deliver = std::move(deliver);
    entry.Readers = readers;
    entry.Done = !digest;
    bytesInFlight_ += bytes;
    if (digest) {
        untaken_.push_back(&entry);
        jobAdded_.notify_one();
    }
    DeliverDone(lock);
}

void TDigestPipeline::Finish(const TWaiting& waiting) {
    std::unique_lock lock(mutex_);
    for (DeliverDone(lock); !stopped_ && !entries_.empty(); DeliverDone(lock))
        WaitForHead(lock, waiting);
}

void TDigestPipeline::Stop() {
    std::unique_lock lock(mutex_);
    StopLocked(lock);
}

bool TDigestPipeline::Stopped() const {
    const std::lock_guard lock(mutex_);
    return stopped_;
}

void TDigestPipeline::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        TEntry* entry = nullptr;
        // The predicate itself takes the job, so ending_ is tested first. The entry stays in place
        // while the lock is released: DeliverDone pops only done entries, and StopLocked waits for
        // taken ones before it clears.
        jobAdded_.wait(lock, [&] { return ending_ || (entry = TakeJob()) != nullptr; });
        if (ending_)
            return;
        const std::uint64_t device = entry->Job->Device;
        ++Busy(device);
        lock.unlock();
        TDigestResult result;
        try {
            result.Digest = work_.Digest(entry->Job->File, entry->Job->Algorithm, stop_);
        } catch (...) {
            result.Error = std::current_exception();
        }
        lock.lock();
        entry->Result = std::move(result);
        entry->Done = true;
        // A reader of a device at its limit is free again: a job that waited for it may go.
        if (Busy(device)-- == entry->Readers)
            jobAdded_.notify_one();
        jobDone_.notify_one();
    }
}

TDigestPipeline::TEntry* TDigestPipeline::TakeJob() {
    // Jobs of a device at its limit are passed over, not waited for: with A, A, B queued and A's
    // only reader busy, B is taken.
    for (auto it = untaken_.begin(); it != untaken_.end(); ++it) {
        TEntry* entry = *it;
        if (Busy(entry->Job->Device) < entry->Readers) {
            untaken_.erase(it);
            entry->Taken = true;
            return entry;
        }
    }
    return nullptr;
}

int& TDigestPipeline::Busy(std::uint64_t device) {
    for (auto& [known, busy] : readersBusy_)
        if (known == device)
            return busy;
    return readersBusy_.emplace_back(device, 0).second;
}

bool TDigestPipeline::Full(std::uint64_t adding) const {
    // One entry always fits, however large its file.
    return !entries_.empty() && (entries_.size() >= maxEntries_ || bytesInFlight_ + adding > maxBytes_);
}

void TDigestPipeline::DeliverDone(std::unique_lock<std::mutex>& lock) {
    while (!stopped_ && !entries_.empty() && entries_.front().Done) {
        // Moved out and popped before the lock is released, so a delivery that raises leaves no
        // half-delivered entry at the head. The loop tests stopped_ again, as Stop may have come
        // meanwhile.
        TEntry entry = std::move(entries_.front());
        entries_.pop_front();
        bytesInFlight_ -= entry.Job ? entry.Job->Bytes : 0;
        lock.unlock();
        const bool goOn = entry.Deliver(entry.Result);
        lock.lock();
        if (!goOn)
            StopLocked(lock);
    }
}

void TDigestPipeline::WaitForHead(std::unique_lock<std::mutex>& lock, const TWaiting& waiting) {
    while (!stopped_ && !entries_.empty() && !entries_.front().Done) {
        if (jobDone_.wait_for(lock, kWaitSlice, [&] { return stopped_ || entries_.empty() || entries_.front().Done; }))
            return;
        // A copy, because a Stop from another thread may clear entries_ while the lock is
        // released.
        const platform::TFileLocation head = entries_.front().Job->File;
        lock.unlock();
        waiting(head);
        lock.lock();
    }
}

void TDigestPipeline::StopLocked(std::unique_lock<std::mutex>& lock) {
    stopped_ = true;
    // Emptied before the wait below releases the mutex, or a worker could take another job
    // meanwhile.
    untaken_.clear();
    const auto underWay = [&] {
        return std::any_of(entries_.begin(), entries_.end(), [](const TEntry& entry) { return entry.Taken && !entry.Done; });
    };
    if (underWay()) {
        *stop_ = true;
        jobDone_.wait(lock, [&] { return !underWay(); });
    }
    entries_.clear();
    bytesInFlight_ = 0;
}

int TDigestPipeline::ReadersOf(std::uint64_t device) {
    for (const auto& [known, readers] : deviceReaders_)
        if (known == device)
            return readers;
    // A limit of 0 would leave the device's jobs untaken for good. With 8 jobs, an answer of 0
    // becomes 1 and 20 becomes 8.
    const int readers = std::clamp(work_.ReadersOf(device, work_.Jobs), 1, work_.Jobs);
    deviceReaders_.emplace_back(device, readers);
    return readers;
}

} // namespace pondmark
