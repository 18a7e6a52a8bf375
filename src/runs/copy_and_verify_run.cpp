/*
 * Searches a source folder, asks whether to go on, then lists what was found or copies and
 * verifies it. ProcessDir fixes the paths, changes the working folder and drives one TCopyRun. For
 * a copy, JobFor settles names and options in search order, CopyOneFile does the work on a thread
 * and hands back a TFileResult, and Report turns the results into grid rows, counters and error
 * lines. Search has to run before CopyAndVerify, because it also counts the folders that could not
 * be listed, which become copy errors there.
 */
#include "runs/copy_and_verify_run.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <filesystem>
#include <unordered_set>

#include "format/copy_logs.h"
#include "format/copy_paths.h"
#include "format/date_attributes.h"
#include "format/date_time_text.h"
#include "format/digest_text.h"
#include "format/long_path.h"
#include "hash/file_digest.h"
#include "platform/directory_listing.h"
#include "platform/folders.h"
#include "runs/copy_and_digest.h"
#include "runs/copy_grid.h"
#include "runs/file_size.h"
#include "runs/force_directories.h"
#include "runs/ordered_work.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

constexpr TPathStyle kStyle = kNativePathStyle;

struct TFoundFile {
    std::string FullName; // with the long-path prefix, as the search found it
    platform::TFileKind Kind;
    std::uint64_t Device; // where it is read from
    std::uint64_t Bytes;  // as listed
};

// One file's copy, as decided in walk order before it is handed to a thread.
struct TFileJob {
    std::string Entry;      // the file is read by this name
    std::string SourcePath; // tidy and without its prefix, as the logs name it
    std::string DestinationFolder;
    std::string DestinationPath;
    TExistingCopy Existing;
    HashAlgorithm Algorithm;
    platform::TFileKind Kind;
};

// Report passes over an Abandoned file. Unreadable ends before a copy is tried, so it is a copy
// error but is not counted in Copied; CopyFailed is counted in both.
enum class TFileOutcome { Abandoned, Unreadable, CopyFailed, Copied };

struct TFileResult {
    TFileOutcome Outcome = TFileOutcome::Abandoned;
    std::int64_t Size = 0;
    std::string DateAttributes;
    std::string FolderProblem;
    std::string Reason; // why it could not be read, copied or verified
    std::string SourceDigest;
    std::string DestinationDigest;
};

// In upper case, as CopyAndDigest gives its digests, so that the two texts can be compared as they
// stand.
std::string UpperDigestOf(const std::string& name, HashAlgorithm algorithm, const TStopFlag* stop) {
    return UpperCaseAscii(FileDigestText(name, algorithm, stop));
}

// A copy that failed has read the source only in part, or not at all; its line in the error
// list names the source's digest all the same, when the source can still be read.
std::string SourceDigestAfterAFailedCopy(const TFileJob& job, const TStopFlag* stop) {
    try {
        return UpperDigestOf(job.Entry, job.Algorithm, stop);
    } catch (const std::exception&) {
        // The copy's own failure is what gets reported; a second one here only leaves the digest
        // out of the line.
        return {};
    }
}

// Runs on a thread of its own.
TFileResult CopyOneFile(const TFileJob& job, const TCopyRunOptions& options) {
    TFileResult result;
    result.Outcome = TFileOutcome::Unreadable;
    // Other kinds are turned away before anything is opened: opening a named pipe, for one, can
    // block the thread until a writer comes.
    if (job.Kind != platform::TFileKind::Regular) {
        result.Reason = NotRegularFileText(job.Kind);
        return result;
    }
    std::error_code why;
    result.Size = FileSizeWithLongPath(job.Entry, why);
    // A negative size means the lookup failed, with the reason in `why`. Report adds such a size
    // to the progress as 0 bytes.
    if (result.Size < 0) {
        result.Reason = why.message();
        return result;
    }
    // Taken before the copy reads the source, since reading may change the last access date.
    result.DateAttributes = DateAttributesOfCurrentFile(job.Entry, options.Locale);
    // A folder that cannot be made does not end the job: the problem is noted for ReportCopy, and
    // the copy below is still tried and decides the outcome.
    if (!platform::IsFolder(job.DestinationFolder) && !CustomisedForceDirectoriesUTF8(job.DestinationFolder, why))
        result.FolderProblem = job.DestinationFolder + " cannot be created. Error code: " + why.message();
    try {
        result.SourceDigest =
            CopyAndDigest(job.Entry, job.DestinationPath, job.Existing, job.Algorithm, options.Abandon);
    } catch (const EStopped&) {
        result.Outcome = TFileOutcome::Abandoned;
        return result;
    } catch (const std::exception& error) {
        result.Outcome = TFileOutcome::CopyFailed;
        result.Reason = error.what();
        result.SourceDigest = SourceDigestAfterAFailedCopy(job, options.Abandon);
        return result;
    }
    if (options.CopyWritten)
        options.CopyWritten(job.DestinationPath);
    result.Outcome = TFileOutcome::Copied;
    try {
        // A second read, this time through the copy's own path; SourceDigest covers the bytes that
        // were read from the source.
        result.DestinationDigest = UpperDigestOf(job.DestinationPath, job.Algorithm, options.Abandon);
    } catch (const EStopped&) {
        result.Outcome = TFileOutcome::Abandoned;
    } catch (const std::exception& error) {
        // No digest of the copy: it does not match.
        result.Reason = error.what();
    }
    return result;
}


// Holds the state of one run. The options, grid, view and outcome are kept by reference and must
// outlive it. The work given to the threads uses only options_ of these members; the others have
// no lock.
class TCopyRun {
public:
    TCopyRun(const TCopyRunOptions& options, TStringGrid& grid, TCopyRunView& view, TCopyRunOutcome& outcome)
        : options_(options), grid_(grid), view_(view), outcome_(outcome) {}

    std::vector<TFoundFile> Search() {
        std::vector<TFoundFile> found;
        TFileSearcher search;
        // Hidden folders are always searched on this page.
        search.DirectoryAttribute = faDirectory | faHidden;
        search.OnFileFound = [&](TFileIterator& file) {
            // A negative size is taken as 0: cast as it is, -1 would become 18446744073709551615
            // bytes when the work is asked for room.
            found.push_back({file.FullName(), file.Kind(), file.Identity().Device,
                             static_cast<std::uint64_t>(std::max<std::int64_t>(file.Size(), 0))});
            view_.Searching();
        };
        search.OnDirectoryError = [this](TFileIterator& folder) { FolderNotListed(folder); };
        search.Search(options_.LongPathOverride + outcome_.SourceDir, options_.UseMask ? options_.Mask : "*",
                      !options_.IgnoreSubdirectories);
        return found;
    }

    void ListFiles(const std::vector<TFoundFile>& files) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Row 0 holds the titles, so the file at index 0 gets row 1 while its id stays 0.
            const int row = static_cast<int>(i) + 1;
            grid_.SetRowCount(row + 1);
            grid_.SetCell(kCopyId, row, std::to_string(i));
            grid_.SetCell(kCopySource, row, files[i].FullName);
            grid_.SetCell(kCopyDates, row, DateAttributesOfCurrentFile(files[i].FullName, options_.Locale));
            view_.Listed(row);
        }
        view_.Message("An attempt to compute file date attributes was also conducted. Scroll to the right if they "
                      "are not visible.");
    }

    // Makes a search of its own, because Search keeps only files; here each folder is noted as it
    // is entered. Neither the mask nor IgnoreSubdirectories from the options plays a part.
    void ListFolders() {
        std::vector<std::string> folders;
        TFileSearcher search;
        search.DirectoryAttribute = faDirectory | faHidden;
        search.OnDirectoryEnter = [&](TFileIterator& folder) { folders.push_back(folder.FullName()); };
        search.OnDirectoryError = [this](TFileIterator& folder) { FolderNotListed(folder); };
        search.Search(Shown(options_.LongPathOverride + outcome_.SourceDir), "", true);
        if (folders.empty()) {
            view_.Message("No subdirectories found (though files may exist). No data to display.");
            return;
        }
        grid_.SetRowCount(static_cast<int>(folders.size()) + 1);
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            grid_.SetCell(kCopyId, row, std::to_string(i));
            grid_.SetCell(kCopySource, row, folders[i]);
            view_.Listed(row);
        }
    }

    void CopyAndVerify(const std::vector<TFoundFile>& files) {
        // Folders that could not be listed hold files that were not copied.
        outcome_.Counters.CopyErrors += foldersNotListed_;
        progress_.FilesFound = static_cast<int>(files.size());
        // No more files are in hand than copied at once, so that a stop waits for few. The copies
        // are given up through options_.Abandon, which CopyOneFile watches.
        TWorkShape shape;
        shape.Threads = options_.FilesInHand;
        shape.EntriesInFlight = static_cast<std::size_t>(options_.FilesInHand);
        TOrderedWork work(shape);
        // Run while the work waits for the file `head`. The answer of Stopped() is not used here:
        // the call stores the request in stopped_, where the loop finds it.
        const TOrderedWork::TWaiting waiting = [this](const std::string& head) {
            view_.CopyingFile(head);
            view_.Waiting();
            Stopped();
        };
        for (std::size_t entry = 0; entry < files.size(); ++entry) {
            // The wait comes before the stop check and JobFor, so that a stop requested meanwhile
            // is seen and the page's boxes are read as they are when the file's turn comes.
            work.WaitForRoom(files[entry].Bytes, waiting);
            if (Stopped())
                break;
            TFileJob job = JobFor(files[entry]);
            // Shared by the thread that fills it and the report that reads it, so it lives until
            // both have let go.
            auto result = std::make_shared<TFileResult>();
            // This lambda takes a copy of the job, so the move into the report further down takes
            // nothing away from the thread.
            TWorkItem item{[job, result, this](const TStopFlag&) { *result = CopyOneFile(job, options_); },
                           files[entry].Device, files[entry].Bytes, Shown(files[entry].FullName)};
            work.Add(std::move(item),
                     [this, entry, job = std::move(job), result](std::exception_ptr error) {
                         // Failures to read, copy or verify arrive inside the result. What arrives
                         // here is something CopyOneFile did not catch, such as an exception from
                         // the CopyWritten callback, so it is raised again and not counted as a
                         // copy error.
                         if (error)
                             std::rethrow_exception(error);
                         Report(entry, job, *result);
                         return true;
                     },
                     waiting);
        }
        // Lets the files in hand finish and be reported. Outcome.Stopped is set only afterwards,
        // because a stop may still be requested during these last waits.
        work.Finish(waiting);
        outcome_.Stopped = stopped_;
    }

private:
    std::string Shown(const std::string& path) const {
        return RemoveLongPathOverrideChars(path, options_.LongPathOverride);
    }

    // Once the answer is yes it stays yes, and the view is not asked again: a request that is
    // withdrawn later does not set the run going again.
    bool Stopped() {
        stopped_ = stopped_ || view_.StopRequested();
        return stopped_;
    }

    void ErrorLine(std::string line) {
        view_.ErrorListed(line);
        outcome_.ErrorList.push_back(std::move(line));
    }

    void FolderNotListed(TFileIterator& folder) {
        // Counted apart from the outcome's counters, since only CopyAndVerify makes copy errors of
        // it; the listing modes leave just the error line.
        ++foldersNotListed_;
        ErrorLine(FolderNotListedLine(Shown(folder.Path()), folder.ListingError().message()));
    }

    // To be called in search order and from the thread that drives the run: it asks the view for
    // the options and changes Duplicates and promised_ without a lock.
    TFileJob JobFor(const TFoundFile& file) {
        const TCopyFileOptions now = view_.FileOptions();
        TFileJob job;
        job.Entry = file.FullName;
        job.Kind = file.Kind;
        job.Algorithm = now.Algorithm;
        job.SourcePath = TidyPath(Shown(file.FullName), kStyle);
        job.DestinationFolder = DestinationFolderOf(outcome_.RunFolder, job.SourcePath, now.Flat, now.UncMode, kStyle);
        job.DestinationPath = WithSeparator(job.DestinationFolder, kStyle) + NameOf(job.SourcePath, kStyle);
        job.Existing = now.Flat ? TExistingCopy::Keep : TExistingCopy::Replace;
        if (now.Flat) {
            // In a flat run a/x.txt and b/x.txt want the same name. While the first is still in a
            // thread's hands the disk does not show it, so a name counts as free only if it is
            // neither on the disk nor promised.
            job.DestinationPath = FreeFlatPath(job.DestinationPath, outcome_.Counters.Duplicates, [this](const std::string& path) {
                return promised_.contains(path) || platform::IsNameTaken(path);
            });
            promised_.insert(job.DestinationPath);
        }
        return job;
    }

    void Report(std::size_t entry, const TFileJob& job, const TFileResult& result) {
        TCopyCounters& counters = outcome_.Counters;
        switch (result.Outcome) {
        // Returns before the progress is touched, so the file is neither counted nor told to the
        // view.
        case TFileOutcome::Abandoned:
            return;
        case TFileOutcome::Unreadable:
            view_.Problem("Failed to read file : " + job.SourcePath + " Error code: " + result.Reason);
            ErrorLine(FailedToReadLine(job.SourcePath, result.Reason));
            ++counters.CopyErrors;
            break;
        case TFileOutcome::CopyFailed:
        case TFileOutcome::Copied:
            ReportCopy(entry, job, result);
            break;
        }
        // Results are reported in search order, so the position gives the count: once entry 2 is
        // reported, 3 files are done.
        progress_.FilesDone = static_cast<int>(entry) + 1;
        progress_.BytesDone += static_cast<std::uint64_t>(std::max<std::int64_t>(result.Size, 0));
        TCopiedFile told{0, job.SourcePath, job.DestinationPath, result.SourceDigest, result.DestinationDigest, false};
        // The outcome is checked as well because an unreadable file has two empty digests, which
        // would compare as equal.
        told.Verified = result.Outcome == TFileOutcome::Copied && result.SourceDigest == result.DestinationDigest;
        told.Row = told.Verified ? static_cast<int>(entry) + 1 : 0;
        view_.FileCopied(told, progress_);
    }

    // A failed copy raises CopyErrors, Copied and Mismatches by one each and adds two error lines.
    // A copy that was made but could not be read back raises only Copied and Mismatches and adds
    // one line, since its empty digest does not match the source's.
    void ReportCopy(std::size_t entry, const TFileJob& job, const TFileResult& result) {
        TCopyCounters& counters = outcome_.Counters;
        if (!result.FolderProblem.empty())
            view_.Problem(result.FolderProblem);
        if (result.Outcome == TFileOutcome::CopyFailed) {
            view_.Problem("Failed to copy file : " + job.SourcePath + " Error code: " + result.Reason);
            ErrorLine(FailedToCopyLine(job.SourcePath, result.SourceDigest));
            ++counters.CopyErrors;
        } else if (!result.Reason.empty()) {
            view_.Problem("Failed to verify copied file : " + job.DestinationPath + " Error code: " + result.Reason);
        }
        ++counters.Copied;
        const std::string destinationDigest = result.Outcome == TFileOutcome::Copied ? result.DestinationDigest : "";
        if (result.SourceDigest != destinationDigest || result.Outcome == TFileOutcome::CopyFailed) {
            ++counters.Mismatches;
            ErrorLine(HashMismatchLine(job.SourcePath, result.SourceDigest, job.DestinationPath, destinationDigest));
        } else {
            // The row follows the file's place in the search, so files that do not match leave
            // gaps. If entry 0 matches and entry 1 fails, entry 2 goes to row 3: the grid grows to
            // 4 rows and row 2 is left unwritten.
            const int row = static_cast<int>(entry) + 1;
            if (grid_.RowCount() < row + 1)
                grid_.SetRowCount(row + 1);
            grid_.SetCell(kCopyId, row, std::to_string(entry));
            grid_.SetCell(kCopySource, row, Shown(job.Entry));
            grid_.SetCell(kCopySourceHash, row, result.SourceDigest);
            grid_.SetCell(kCopyDestination, row, job.DestinationPath);
            grid_.SetCell(kCopyDestinationHash, row, result.DestinationDigest);
            grid_.SetCell(kCopyDates, row, result.DateAttributes);
        }
        if (result.Size == 0)
            ++counters.ZeroByteFiles;
    }

    const TCopyRunOptions& options_;
    TStringGrid& grid_;
    TCopyRunView& view_;
    TCopyRunOutcome& outcome_;
    TCopyProgress progress_;
    int foldersNotListed_ = 0;
    bool stopped_ = false;
    // The flat names given to copies of this run, some of which may not be on the disk yet.
    std::unordered_set<std::string> promised_;
};

// Names typed in UNC mode may be relative; the run changes the working folder before it uses them.
std::string AbsoluteUnlessPrefixed(const std::string& path, const std::string& prefix) {
    return prefix.empty() && !path.empty() ? platform::AbsolutePath(path) : path;
}

} // namespace

std::string TCopyProgress::PercentageText() const {
    if (FilesFound == 0)
        return "100%";
    // Multiplied before dividing, so that 2 of 3 files give 200 / 3 = 66 and not 0, and in 64
    // bits, because from 21474837 files on the product no longer fits a 32-bit int.
    return std::to_string(std::int64_t(FilesDone) * 100 / FilesFound) + "%";
}

std::string ProceedQuestion(int files, const std::string& startText) {
    return "Source directory contains " + std::to_string(files) +
           " mask-matched files, inc sub-dirs. FYI, the host system date settings are : " + startText +
           ". Do you want to proceed?";
}

TCopyRunOutcome ProcessDir(const TCopyRunOptions& options, TStringGrid& grid, TCopyRunView& view) {
    TCopyRunOutcome outcome;
    outcome.StartText = FormatRunDateTime(options.StartTime, options.Locale);
    // Both paths are settled before the working folder changes below; a relative destination would
    // otherwise be resolved inside the source.
    outcome.SourceDir = AbsoluteUnlessPrefixed(options.SourceDir, options.LongPathOverride);
    outcome.DestinationDir = AbsoluteUnlessPrefixed(options.DestinationDir, options.LongPathOverride);
    outcome.RunFolder = RunFolderOf(outcome.DestinationDir, FormatRunStamp(options.StartTime), kStyle);
    // The source becomes the working folder; a share's shortened name names none, and then the
    // working folder stays as it was.
    platform::ChangeWorkingFolder(outcome.SourceDir);

    TCopyRun run(options, grid, view, outcome);
    const std::vector<TFoundFile> files = run.Search();
    // After a No, Proceeded stays false and the grid keeps its rows. ErrorList may hold lines even
    // so, because folders that could not be listed were noted during the search.
    if (!view.Proceed(ProceedQuestion(static_cast<int>(files.size()), outcome.StartText)))
        return outcome;
    outcome.Proceeded = true;
    // Earlier results are dropped only now that the run is confirmed. The modes add rows as they
    // need them, starting from the title row.
    grid.SetRowCount(1);
    view.Started(outcome.StartText);
    switch (options.Mode) {
    case TCopyRunMode::ListFilesWithDates:
        run.ListFiles(files);
        break;
    case TCopyRunMode::ListFolders:
        run.ListFolders();
        break;
    case TCopyRunMode::CopyAndVerify:
        run.CopyAndVerify(files);
        break;
    }
    return outcome;
}

} // namespace pondmark
