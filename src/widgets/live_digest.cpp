#include "widgets/live_digest.h"

#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "hash/read_counter.h"
#include "widgets/digest_progress.h"
#include "widgets/event_loop.h"

namespace pondmark {
namespace {

constexpr std::int64_t kDigestInPlaceBytes = 4 * 1024 * 1024;

} // namespace

TLiveDigest::TLiveDigest(TDigestFunction digestFile, int folderRunJobs)
    : digestFile_(std::move(digestFile)), folderRunJobs_(folderRunJobs) {}

TFileDigest TLiveDigest::Digest(const platform::TFileLocation& file, HashAlgorithm algorithm,
                                TDigestProgress* progress) {
    // A small file on a disk takes less time than handing it to a thread would: it is digested
    // right here. Anything else (a large file, a pipe, a device) may take long or wait for its
    // bytes.
    std::error_code unknown;
    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(file, unknown);
    if (facts && facts->Kind == platform::TFileKind::Regular && !facts->OnPseudoFileSystem &&
        facts->Size <= kDigestInPlaceBytes)
        return digestFile_(file, algorithm, &stop_);
    TReadCounter counter;
    if (progress) {
        const bool lengthKnown = facts && facts->Kind == platform::TFileKind::Regular && !facts->OnPseudoFileSystem;
        progress->Begin(counter, lengthKnown ? facts->Size : 0, stop_);
    }
    const struct TEnded {
        TDigestProgress* Progress;
        ~TEnded() {
            if (Progress)
                Progress->End();
        }
    } ended{progress};
    return WaitWhileWorking<TFileDigest>([&] {
        const TCountReadsOnThisThread counting(counter);
        return digestFile_(file, algorithm, &stop_);
    });
}

TDigestWork TLiveDigest::FolderWork() {
    TDigestWork work;
    work.Digest = digestFile_;
    work.Jobs = folderRunJobs_;
    work.Stop = &stop_;
    return work;
}

} // namespace pondmark
