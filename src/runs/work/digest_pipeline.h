#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "hash/file_digest.h"
#include "hash/hash_algorithm.h"
#include "hash/hash_algorithms.h"
#include "hash/read_counter.h"
#include "hash/stop_flag.h"
#include "platform/file_location.h"
#include "runs/work/ordered_work.h"
#include "runs/work/ring.h"

namespace pondmark {

// A digest of one file, as FileDigest gives it; tests give their own.
using TDigestFunction = std::function<TFileDigest(const platform::TFileLocation&, HashAlgorithm, const TStopFlag*)>;
// The digests of several algorithms from one read of a file, as FileDigests gives them.
using TDigestsFunction = std::function<TFileDigest(const platform::TFileLocation&, THashAlgorithms, const TStopFlag*)>;

// How a folder run has its files digested.
struct TDigestWork {
    TDigestFunction Digest = [](const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
        return FileDigest(file, algorithm, stop);
    };
    TDigestsFunction Digests = [](const platform::TFileLocation& file, THashAlgorithms algorithms,
                                  const TStopFlag* stop) { return FileDigests(file, algorithms, stop); };
    // How many files are digested at once; 0 for one per core.
    int Jobs = 0;
    // Raised, from any thread, to end the digests under way; none gives the run a flag of its own.
    TStopFlag* Stop = nullptr;
    // As TWorkShape::ReadersOf: by default a disk that turns is read one file at a time.
    std::function<int(std::uint64_t device, int jobs)> ReadersOf;
    // Where the digests count the bytes they read, for a terminal that shows how far the run has
    // come; none when nobody counts.
    TReadCounter* Reads = nullptr;
};

// One file to digest, and what it adds to the work in flight.
struct TDigestJob {
    platform::TFileLocation File;
    HashAlgorithm Algorithm = HashAlgorithm::SHA1;
    std::uint64_t Device = 0;
    std::uint64_t Bytes = 0; // as listed; 0 when the listing did not look
    // Digested beside Algorithm from the same read: the digest is then Digests' (TFileDigest).
    THashAlgorithms Further{};
};

// A job's digest, or what it raised instead (EStopped when the stop flag ended it), with the job.
struct TDigestResult {
    std::optional<TDigestJob> Job;
    TFileDigest Digest;
    std::exception_ptr Error;
    // With an error: the file's length as the system tells it then, when it tells it.
    std::optional<std::int64_t> FailedFileSize;
};

// Files digested on the threads of an ordered work: each result comes back on the adding thread
// in the order the files were added. The head's name, told while the run waits, is its path.
class TDigestPipeline {
public:
    // As TOrderedWork's deliveries, with the digest; an entry without a job gets an empty one.
    using TDelivery = std::function<bool(TDigestResult&)>;
    using TWaiting = TOrderedWork::TWaiting;

    explicit TDigestPipeline(const TDigestWork& work);

    void WaitForRoom(std::uint64_t bytes, const TWaiting& waiting) { work_.WaitForRoom(bytes, Told(waiting)); }
    void Add(std::optional<TDigestJob> job, TDelivery deliver, const TWaiting& waiting);
    void Finish(const TWaiting& waiting) { work_.Finish(Told(waiting)); }
    // As TOrderedWork::FinishBegun: the files whose digests have not begun are forgotten.
    void FinishBegun(const TWaiting& waiting) { work_.FinishBegun(Told(waiting)); }

private:
    // One entry of the work: the threads read its job and write its result through their item,
    // which holds no more than where the entry is, and so costs no allocation of its own.
    struct TEntry {
        TDigestResult Result;
        TDelivery Deliver;

        void Clear() { *this = {}; }
    };

    TDigestPipeline(const TDigestWork& work, const TWorkShape& shape);
    // `waiting`, told the path of the head's file: the work's items carry no name, since a name
    // for each of many small files costs the adding thread more than the rare wait that uses it.
    TWaiting Told(const TWaiting& waiting);

    TDigestFunction digest_;
    TDigestsFunction digests_;
    TReadCounter* reads_;
    // As the work's entries, one for one; the head is handed back next.
    TRing<TEntry> entries_;
    TOrderedWork work_;
};

} // namespace pondmark
