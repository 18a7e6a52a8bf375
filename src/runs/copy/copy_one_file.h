#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/flush_group.h"
#include "runs/copy/copy_and_digest.h"
#include "runs/copy/copy_and_verify_run.h"
#include "runs/copy/copy_plan.h"

namespace pondmark {

// Written: the copy's bytes are written, and it waits for its batch's flush. Matched: it was read
// back and matches, and waits for the rest of its batch to be named with them. Mismatched: what
// was read back of the copy is not what was written, and it was not kept.
enum class TFileOutcome { Abandoned, Unreadable, CopyFailed, Written, Matched, Mismatched, Copied };

// What became of one file's copy, as it is told.
struct TFileResult {
    TFileOutcome Outcome = TFileOutcome::Abandoned;
    std::int64_t Size = 0;
    std::string DateAttributes;
    std::string FolderProblem;
    std::string Reason; // why it could not be read, copied or verified
    std::string SourceDigest;
    std::string DestinationDigest;
    // While Written or Matched: the copy.
    std::optional<TWrittenCopy> Copy;
};

// One file's work, on a thread of its own: the source opened once, through its folder (a link
// where the search found none, or anything but a regular file, refused without a byte read or a
// wait), read and its copy written, not yet flushed nor named. Ends Written, or with what stood
// in the way.
void WriteOneFile(const TFileJob& job, const TCopyRunOptions& options, platform::TFlushGroup& flushes,
                  TFileResult& result);

// Once the copy's batch is written, on a thread of its own: the copy put on the disk by the
// batch's flush, dropped from the cache and read back from the disk. Ends Matched (the copy kept
// for its name), Mismatched, or with what stood in the way.
void PlaceAndCheck(const TFileJob& job, const TCopyRunOptions& options, platform::TFlushGroup& flushes,
                   TFileResult& result);

// A copy that Matched gets its name (not yet on the disk: the caller flushes the names of a batch
// together), or, when the run is given up, none; it is closed either way. True when named.
bool NameMatched(const TFileJob& job, bool abandoned, TFileResult& result);

} // namespace pondmark
