#pragma once

#include "hash/file_digest.h"
#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"
#include "platform/file_location.h"
#include "runs/work/digest_pipeline.h"

namespace pondmark {

class TDigestProgress;

// The window's digests of files, all stopped by one flag. A small file on a disk is digested
// before the window gets its next turn; a large file, a pipe or a device is digested on a thread
// while the window stays live (painted, usable).
class TLiveDigest {
public:
    // `folderRunJobs`: files digested at once by the folder runs, 0 for as suits each device.
    TLiveDigest(TDigestFunction digestFile, int folderRunJobs);

    // `progress`, when given, shows how far a live digest has come and lets the user stop it: the
    // digest then raises EStopped.
    TFileDigest Digest(const platform::TFileLocation& file, HashAlgorithm algorithm,
                       TDigestProgress* progress = nullptr);
    // How the folder runs digest their files: on threads of their own, ended by Stop.
    TDigestWork FolderWork();

    void Stop() { stop_ = true; }
    // A new handler's digests start unstopped.
    void Rearm() { stop_ = false; }
    const TStopFlag* StopFlag() const { return &stop_; }

private:
    TDigestFunction digestFile_;
    int folderRunJobs_;
    TStopFlag stop_{false};
};

} // namespace pondmark
