/*
 * Turns a file's result into error lines, counters, a results row and a progress update. Some
 * outcomes end at once; an unreadable source is told on the spot, and the copy outcomes go through
 * a second step before both meet at the progress update. Outcome, rows and view are the caller's,
 * held by reference, so they must outlive the report.
 */
#include "runs/copy/copy_report.h"

#include <algorithm>

#include "format/copy_logs.h"
#include "format/long_path.h"

namespace pondmark {

void TCopyReport::ErrorLine(std::string line) {
    view_.ErrorListed(line);
    outcome_.ErrorList.push_back(std::move(line));
}

void TCopyReport::Tell(std::size_t entry, const TFileJob& job, const TFileResult& result) {
    TCopyCounters& counters = outcome_.Counters;
    switch (result.Outcome) {
    case TFileOutcome::Abandoned:
    case TFileOutcome::Written: // never checked, or never named: given up with the run
    case TFileOutcome::Matched:
        return;
    case TFileOutcome::Unreadable:
        view_.Problem("Failed to read file : " + job.SourcePath + " Error code: " + result.Reason);
        ErrorLine(FailedToReadLine(job.SourcePath, result.Reason));
        ++counters.CopyErrors;
        break;
    case TFileOutcome::CopyFailed:
    case TFileOutcome::Mismatched:
    case TFileOutcome::Copied:
        TellCopy(entry, job, result);
        break;
    }
    // Taken from the entry, not counted up, so files that returned early above are included at the
    // next one told: entry 4 gives 5 done even if entry 3 was abandoned.
    progress_.FilesDone = static_cast<int>(entry) + 1;
    // A negative size adds 0; cast to unsigned, it would add a huge amount.
    progress_.BytesDone += static_cast<std::uint64_t>(std::max<std::int64_t>(result.Size, 0));
    TCopiedFile told{0, job.SourcePath, job.DestinationPath, result.SourceDigest, result.DestinationDigest, false};
    told.Verified = result.Outcome == TFileOutcome::Copied;
    told.Row = told.Verified ? static_cast<int>(entry) + 1 : 0;
    view_.FileCopied(told, progress_);
}

void TCopyReport::TellCopy(std::size_t entry, const TFileJob& job, const TFileResult& result) {
    TCopyCounters& counters = outcome_.Counters;
    if (!result.FolderProblem.empty())
        view_.Problem(result.FolderProblem);
    if (result.Outcome == TFileOutcome::CopyFailed) {
        view_.Problem("Failed to copy file : " + job.SourcePath + " Error code: " + result.Reason);
        ErrorLine(FailedToCopyLine(job.SourcePath, result.SourceDigest));
        ++counters.CopyErrors;
    } else if (result.Outcome == TFileOutcome::Mismatched) {
        view_.Problem("The copy of " + job.SourcePath +
                      " read back from the disk differs from the source; it was "
                      "not kept: " +
                      job.DestinationPath);
    }
    // A failed copy comes here too: it adds to Copied and Mismatches as well as CopyErrors, and
    // gets two lines in the error list.
    ++counters.Copied;
    if (result.Outcome != TFileOutcome::Copied) {
        ++counters.Mismatches;
        const std::string destinationDigest =
            result.Outcome == TFileOutcome::Mismatched ? result.DestinationDigest : "";
        ErrorLine(HashMismatchLine(job.SourcePath, result.SourceDigest, job.DestinationPath, destinationDigest));
    } else {
        // The id counts from 0 and the row from 1: entry 4 has id "4" in row 5.
        const std::string id = std::to_string(entry);
        const std::string source = RemoveLongPathOverrideChars(job.Entry, prefix_);
        rows_.Add(static_cast<int>(entry) + 1, {id, source, result.SourceDigest, job.DestinationPath,
                                                result.DestinationDigest, result.DateAttributes});
    }
    if (result.Size == 0)
        ++counters.ZeroByteFiles;
}

} // namespace pondmark
