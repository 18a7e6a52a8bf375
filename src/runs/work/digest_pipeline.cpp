#include "runs/work/digest_pipeline.h"

#include <memory>

namespace pondmark {

TDigestPipeline::TDigestPipeline(const TDigestWork& work)
    : digest_(work.Digest), work_({work.Jobs > 0 ? work.Jobs : AutomaticThreads(), work.Stop, work.ReadersOf}) {}

void TDigestPipeline::Add(std::optional<TDigestJob> job, TDelivery deliver, const TWaiting& waiting) {
    auto result = std::make_shared<TDigestResult>();
    std::optional<TWorkItem> item;
    if (job) {
        item = TWorkItem{{}, job->Device, job->Bytes, job->File.PathText()};
        // The threads end before digest_ does.
        item->Work = [this, job = std::move(*job), result](const TStopFlag& stop) {
            try {
                result->Digest = digest_(job.File, job.Algorithm, &stop);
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
        [result, deliver = std::move(deliver)](std::exception_ptr error) {
            result->Error = error;
            return deliver(*result);
        },
        waiting);
}

} // namespace pondmark
