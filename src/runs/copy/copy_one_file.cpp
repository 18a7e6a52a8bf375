#include "runs/copy/copy_one_file.h"

#include <exception>
#include <functional>

#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "hash/file_kinds.h"
#include "hash/file_stream.h"
#include "platform/file_location.h"
#include "platform/path_text.h"
#include "platform/read_only_file.h"
#include "runs/copy/file_dates.h"

namespace pondmark {
namespace {

// The source's digest for a failed copy's line of the error list, from the file opened for the
// copy, read again from its start: never from whatever has its name now. None when it cannot be
// read either.
std::string SourceDigestAfterAFailedCopy(TFileStream& from, HashAlgorithm algorithm) {
    try {
        if (from.BytesRead() != 0)
            from.Rewind();
        return UpperCaseAscii(DigestOfOpenFile(from, algorithm).Text);
    } catch (const std::exception&) {
        return {};
    }
}

// The source file of `job`, opened once through its folder; not open, with `result` told why,
// when it cannot be.
platform::ReadOnlyFile OpenSource(const TFileJob& job, TFileResult& result) {
    if (job.Kind != platform::TFileKind::Regular) {
        result.Reason = NotRegularFileText(job.Kind);
        return {};
    }
    if (!job.SourceFolder) {
        result.Reason = job.Unreachable;
        return {};
    }
    std::error_code why;
    platform::ReadOnlyFile file = platform::ReadOnlyFile::Open(
        platform::TFileLocation(job.SourceFolder, job.NameInFolder, job.Entry, std::nullopt, job.SourceIsLink), why);
    if (!file.IsOpen()) {
        result.Reason = why == std::errc::too_many_symbolic_link_levels && !job.SourceIsLink
                            ? "not a regular file (link)"
                            : why.message();
        return {};
    }
    if (file.Facts().Kind != platform::TFileKind::Regular) {
        result.Reason = NotRegularFileText(file.Facts().Kind);
        return {};
    }
    return file;
}

} // namespace

void WriteOneFile(const TFileJob& job, const TCopyRunOptions& options, platform::TFlushGroup& flushes,
                  TFileResult& result) {
    result.Outcome = TFileOutcome::Unreadable;
    platform::ReadOnlyFile source = OpenSource(job, result);
    if (!source.IsOpen())
        return;
    // The source is opened once: its length and times come from the open file, before it is read,
    // and the same file is read for the digest and the copy.
    TFileStream from(std::move(source), platform::PathOfText(job.Entry), options.Abandon);
    result.Size = from.Size();
    result.DateAttributes = DateAttributesOfOpenFile(from.File(), options.Locale);
    if (!job.CopyFolder) {
        result.Reason = job.FolderWhy;
        result.FolderProblem = job.DestinationFolder + " cannot be created. Error code: " + result.Reason;
        result.Outcome = TFileOutcome::CopyFailed;
        result.SourceDigest = SourceDigestAfterAFailedCopy(from, job.Algorithm);
        return;
    }
    try {
        result.Copy.emplace(WriteCopy(from, job.CopyFolder, job.Name, job.Algorithm, &flushes));
    } catch (const EStopped&) {
        result.Outcome = TFileOutcome::Abandoned;
        return;
    } catch (const std::exception& error) {
        result.Outcome = TFileOutcome::CopyFailed;
        result.Reason = error.what();
        result.SourceDigest = SourceDigestAfterAFailedCopy(from, job.Algorithm);
        return;
    }
    result.Outcome = TFileOutcome::Written;
    result.SourceDigest = result.Copy->Digest;
    if (options.CopyWritten)
        options.CopyWritten(job.DestinationPath);
}

void PlaceAndCheck(const TFileJob& job, const TCopyRunOptions& options, platform::TFlushGroup& flushes,
                   TFileResult& result) {
    if (options.Abandon != nullptr && *options.Abandon) {
        result.Outcome = TFileOutcome::Abandoned;
        result.Copy.reset();
        return;
    }
    std::function<void(platform::TReplacementFile&)> flushed;
    if (options.CopyFlushed)
        flushed = [&](platform::TReplacementFile& file) { options.CopyFlushed(job.DestinationPath, file); };
    try {
        result.DestinationDigest = ReadBackDigest(*result.Copy, &flushes, options.Abandon, flushed);
        result.Outcome =
            result.DestinationDigest == result.SourceDigest ? TFileOutcome::Matched : TFileOutcome::Mismatched;
    } catch (const EStopped&) {
        result.Outcome = TFileOutcome::Abandoned;
    } catch (const std::exception& error) {
        // Every byte of the source was read: its digest stands.
        result.Outcome = TFileOutcome::CopyFailed;
        result.Reason = error.what();
    }
    // The copy is closed, and gone, unless it waits for its name.
    if (result.Outcome != TFileOutcome::Matched)
        result.Copy.reset();
}

bool NameMatched(const TFileJob& job, bool abandoned, TFileResult& result) {
    if (result.Outcome != TFileOutcome::Matched)
        return false;
    bool named = false;
    if (abandoned) {
        result.Outcome = TFileOutcome::Abandoned;
    } else {
        try {
            NameCopy(*result.Copy, job.Existing);
            result.Outcome = TFileOutcome::Copied;
            named = true;
        } catch (const std::exception& error) {
            result.Outcome = TFileOutcome::CopyFailed;
            result.Reason = error.what();
        }
    }
    result.Copy.reset();
    return named;
}

} // namespace pondmark
