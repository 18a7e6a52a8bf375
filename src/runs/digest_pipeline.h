#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "hash/file_digest.h"
#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"
#include "platform/file_location.h"

namespace pondmark {

// A digest of one file, as FileDigest gives it; tests give their own.
using TDigestFunction = std::function<TFileDigest(const platform::TFileLocation&, HashAlgorithm, const TStopFlag*)>;

// How a folder run has its files digested.
struct TDigestWork {
    TDigestFunction Digest = [](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
        return FileDigest(file, algorithm, stop);
    };
    // How many files are digested at once; 0 for one per core, a disk that turns being read one
    // file at a time.
    int Jobs = 0;
    // Raised, from any thread, to end the digests under way; none gives the run a flag of its own.
    TStopFlag* Stop = nullptr;
    // How many files of a device may be read at once, of `jobs`: 1 on a disk that turns, all of
    // them elsewhere. Tests give their own.
    std::function<int(std::uint64_t device, int jobs)> ReadersOf;
};

// One file to digest, and what it adds to the work in flight.
struct TDigestJob {
    platform::TFileLocation File;
    HashAlgorithm Algorithm = HashAlgorithm::SHA1;
    std::uint64_t Device = 0;
    std::uint64_t Bytes = 0; // as listed
};

// A job's digest, or what it raised instead (EStopped when the stop flag ended it).
struct TDigestResult {
    TFileDigest Digest;
    std::exception_ptr Error;
};

// Digests files on a pool of threads and hands each result back on the thread that adds the
// files, in the order they were added, whatever order the digests end in. An entry without a
// job (a row that needs no digest) keeps its place in that order too. The entries not yet
// handed back are bounded in number and in listed bytes, so that memory does not grow with the
// tree and a stop does not wait for much.
class TDigestPipeline {
public:
    // Runs on the adding thread with an entry's result, in the order of the entries; false to
    // hand back nothing more, which stops the pipeline.
    using TDelivery = std::function<bool(TDigestResult&)>;
    // Called about every kWaitSlice while the adding thread waits for `head`, the oldest entry.
    using TWaiting = std::function<void(const platform::TFileLocation& head)>;

    static constexpr std::chrono::milliseconds kWaitSlice{20};

    explicit TDigestPipeline(TDigestWork work);
    // Ends the digests under way and waits for the threads.
    ~TDigestPipeline();
    TDigestPipeline(const TDigestPipeline&) = delete;
    TDigestPipeline& operator=(const TDigestPipeline&) = delete;

    // Adds an entry after those before it. Hands back every result that is due, and while the
    // entries in flight are at their bound, waits for the oldest. A delivery that raises leaves
    // the pipeline through here, or through Finish.
    void Add(std::optional<TDigestJob> job, TDelivery deliver, const TWaiting& waiting);
    // Hands back every entry's result, waiting for those under way.
    void Finish(const TWaiting& waiting);
    // Ends the digests under way through the stop flag and forgets every entry not handed back;
    // what is added afterwards is forgotten too.
    void Stop();
    bool Stopped() const;

    int Workers() const { return static_cast<int>(threads_.size()); }

private:
    struct TEntry {
        std::optional<TDigestJob> Job;
        TDelivery Deliver;
        int Readers = 0; // of the job's device, at once
        bool Taken = false;
        bool Done = false;
        TDigestResult Result;
    };

    void Work();
    // The oldest job not taken whose device has a reader free; none when there is none.
    TEntry* TakeJob();
    int& Busy(std::uint64_t device);
    bool Full(std::uint64_t adding) const;
    // Hands back the entries at the head that are done.
    void DeliverDone(std::unique_lock<std::mutex>& lock);
    void WaitForHead(std::unique_lock<std::mutex>& lock, const TWaiting& waiting);
    void StopLocked(std::unique_lock<std::mutex>& lock);
    int ReadersOf(std::uint64_t device);

    TDigestWork work_;
    TStopFlag ownStop_{false};
    TStopFlag* stop_;
    std::size_t maxEntries_;
    std::uint64_t maxBytes_;
    std::vector<std::pair<std::uint64_t, int>> deviceReaders_; // devices met, adding thread only

    mutable std::mutex mutex_;
    std::condition_variable jobAdded_;   // or a reader freed, or the end
    std::condition_variable jobDone_;
    std::deque<TEntry> entries_;     // in order; those done wait for the ones before them
    std::deque<TEntry*> untaken_;    // the jobs among them that no thread has taken, in order
    std::uint64_t bytesInFlight_ = 0;
    std::vector<std::pair<std::uint64_t, int>> readersBusy_;
    bool stopped_ = false;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

// One per core, at least one.
int AutomaticJobs();

} // namespace pondmark
