#include "runs/work/digest_pipeline.h"

namespace pondmark {

TDigestPipeline::TDigestPipeline(const TDigestWork& work)
    : TDigestPipeline(work, {work.Jobs > 0 ? work.Jobs : AutomaticThreads(), work.Stop, work.ReadersOf}) {}

TDigestPipeline::TDigestPipeline(const TDigestWork& work, const TWorkShape& shape)
    : digest_(work.Digest), digests_(work.Digests), reads_(work.Reads), entries_(TOrderedWork::MostEntries(shape)),
      work_(shape) {}

void TDigestPipeline::Add(std::optional<TDigestJob> job, TDelivery deliver, const TWaiting& waiting) {
    // The work adds its entry once there is room: this one waits for that first, so that the two
    // stay one for one.
    const TWaiting told = Told(waiting);
    work_.WaitForRoom(job ? job->Bytes : 0, told);
    if (work_.Stopped())
        return;
    TEntry& entry = entries_.emplace_back();
    entry.Result.Job = std::move(job);
    entry.Deliver = std::move(deliver);
    std::optional<TWorkItem> item;
    if (const std::optional<TDigestJob>& added = entry.Result.Job) {
        item = TWorkItem{{}, added->Device, added->Bytes, {}};
        // The threads end before digest_ does.
        item->Work = [this, result = &entry.Result](const TStopFlag& stop) {
            const TDigestJob& job = *result->Job;
            std::optional<TCountReadsOnThisThread> counting;
            if (reads_)
                counting.emplace(*reads_);
            try {
                if (job.Further.Empty()) {
                    result->Digest = digest_(job.File, job.Algorithm, &stop);
                } else {
                    THashAlgorithms all = job.Further;
                    all.Add(job.Algorithm);
                    result->Digest = digests_(job.File, all, &stop);
                }
            } catch (...) {
                std::error_code error;
                if (const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(job.File, error))
                    result->FailedFileSize = facts->Size;
                throw;
            }
            return result->Digest.Bytes;
        };
    }
    work_.Add(
        std::move(item),
        [this](std::exception_ptr error) {
            // Delivered where it lies, and handed back after, also when the delivery raises.
            struct THandedBack {
                TRing<TEntry>& Entries;
                ~THandedBack() { Entries.pop_front(); }
            } handedBack{entries_};
            TEntry& head = entries_.front();
            head.Result.Error = error;
            return head.Deliver(head.Result);
        },
        told);
}

TDigestPipeline::TWaiting TDigestPipeline::Told(const TWaiting& waiting) {
    // The work waits only for an entry with a job, and its head is the head here.
    return [this, &waiting](const std::string&) { waiting(entries_.front().Result.Job->File.PathText()); };
}

} // namespace pondmark
