#include "runs/copy/copy_and_verify_run.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "format/copy_logs.h"
#include "format/copy_paths.h"
#include "format/date_time_text.h"
#include "format/digest_text.h"
#include "format/long_path.h"
#include "hash/file_digest.h"
#include "hash/file_stream.h"
#include "platform/directory_listing.h"
#include "platform/file_location.h"
#include "platform/folders.h"
#include "platform/output_folder.h"
#include "platform/process_setup.h"
#include "runs/copy/copy_and_digest.h"
#include "runs/copy/copy_grid.h"
#include "runs/copy/file_dates.h"
#include "runs/copy/force_directories.h"
#include "runs/work/ordered_work.h"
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

// A folder of the copy's way down from the destination the user chose, and the permissions it
// is made with when it is not there.
struct TFolderStep {
    std::string Name;
    platform::TPermissions Permissions;
};

// One file's copy, as decided in walk order before it is handed to a thread.
struct TFileJob {
    std::string Entry;      // the file is read by this name
    std::string SourcePath; // tidy and without its prefix, as the logs name it
    std::string DestinationFolder;
    // From the destination the user chose down to the copy's folder: the run folder first.
    std::vector<TFolderStep> Folders;
    std::string Name; // of the copy, in its folder
    std::string DestinationPath;
    TExistingCopy Existing;
    HashAlgorithm Algorithm;
    platform::TFileKind Kind;
};

// The destination the user chose, held open for the whole run: every copy is reached from it.
struct TDestination {
    std::shared_ptr<const platform::TOutputFolder> Folder;
    std::error_code Error; // why there is none
};

// Written: the copy's bytes are written, and it waits for its batch's flush.
enum class TFileOutcome { Abandoned, Unreadable, CopyFailed, Written, Copied };

struct TFileResult {
    TFileOutcome Outcome = TFileOutcome::Abandoned;
    std::int64_t Size = 0;
    std::string DateAttributes;
    std::string FolderProblem;
    std::string Reason; // why it could not be read, copied or verified
    std::string SourceDigest;
    std::string DestinationDigest;
    // While Written: the copy, and the folder it is in.
    std::optional<TWrittenCopy> Copy;
    std::shared_ptr<const platform::TOutputFolder> Folder;
};

// A file from its turn in the walk until it is told: written on one thread, then put on the disk
// and checked on another.
struct TFileInHand {
    std::size_t Entry = 0;
    TFileJob Job;
    TFileResult Result;
};

// A copy that failed names the source's digest in its line of the error list all the same, when
// `digest` can still read the source; else none.
template <typename Digest> std::string SourceDigestAfterAFailedCopy(const Digest& digest) {
    try {
        return UpperCaseAscii(digest());
    } catch (const std::exception&) {
        return {};
    }
}

// The permission bits of a folder of the copy, or of a file of the run's own, that stands for
// `folder`: only those of `folder` among `kept`, with `owner`'s always (0 when `folder` cannot
// be looked at), less the umask.
platform::TPermissions PermissionsLike(const std::string& folder, platform::TPermissions kept,
                                       platform::TPermissions owner) {
    std::error_code unknown;
    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(folder, unknown);
    return platform::LessUmask(((facts ? facts->Permissions : 0) & kept) | owner);
}

// A folder of the copy is open to nobody the folder it stands for is closed to, and always to its
// owner, who makes the copies in it.
platform::TPermissions FolderPermissionsLike(const std::string& folder) {
    return PermissionsLike(folder, 0777, 0700);
}

// The folder the copy goes into, reached name by name from the destination, each made when it is
// not there; none, with `why` saying what stood in the way, when one cannot be made or is no
// folder. A link is never followed: a folder of the run swapped for one, or one planted where a
// folder of the run would go, would lead the copy anywhere.
std::shared_ptr<const platform::TOutputFolder> ReachFolder(const TDestination& destination,
                                                           const std::vector<TFolderStep>& steps, std::string& why) {
    std::shared_ptr<const platform::TOutputFolder> folder = destination.Folder;
    if (!folder) {
        why = destination.Error.message();
        return nullptr;
    }
    for (const TFolderStep& step : steps) {
        std::error_code error;
        std::shared_ptr<const platform::TOutputFolder> below = folder->Subfolder(step.Name, step.Permissions, error);
        if (!below) {
            why = error == std::errc::too_many_symbolic_link_levels
                      ? folder->PathOf(step.Name) + " is a link, which a copy never follows"
                      : error.message();
            return nullptr;
        }
        folder = std::move(below);
    }
    return folder;
}

// The destination the user chose, made with the folders above it when it is not there.
TDestination OpenDestination(const std::string& path) {
    TDestination destination;
    if (path.empty()) {
        destination.Error = std::make_error_code(std::errc::no_such_file_or_directory);
        return destination;
    }
    destination.Folder = platform::TOutputFolder::Open(path, destination.Error);
    if (!destination.Folder && destination.Error == std::errc::no_such_file_or_directory &&
        CustomisedForceDirectoriesUTF8(path, destination.Error))
        destination.Folder = platform::TOutputFolder::Open(path, destination.Error);
    return destination;
}

// The copies a batch may hold, so that the files open at once stay within what the process may
// hold. Each copy waiting for its batch or its check holds two (itself and its folder), and a
// batch is checked while the next is written; each file in hand holds its source, its copy, its
// folder and one of the folders on the way to it; a few more serve the rest of the program.
std::size_t CopiesPerFlushAllowed(int filesInHand) {
    constexpr std::size_t kFilesOfTheRest = 64;
    const std::size_t inHand = 4 * static_cast<std::size_t>(std::max(filesInHand, 1)) + kFilesOfTheRest;
    const std::size_t allowed = platform::OpenFilesAllowed();
    return allowed <= inHand ? 1 : std::clamp<std::size_t>((allowed - inHand) / 4, 1, kCopiesPerFlush);
}

// Runs on a thread of its own: the source read and its copy written, not yet flushed nor named.
void WriteOneFile(const TFileJob& job, const TCopyRunOptions& options, const TDestination& destination,
                  platform::TFlushGroup& flushes, TFileResult& result) {
    result.Outcome = TFileOutcome::Unreadable;
    if (job.Kind != platform::TFileKind::Regular) {
        result.Reason = NotRegularFileText(job.Kind);
        return;
    }
    // The source is opened once: its length and times come from the open file, before it is read,
    // and the same file is read for the digest and the copy.
    std::error_code why;
    TFileStream from(job.Entry, why, options.Abandon);
    if (!from.IsOpen()) {
        result.Reason = why.message();
        return;
    }
    result.Size = from.Size();
    result.DateAttributes = DateAttributesOfOpenFile(from.File(), options.Locale);
    result.Folder = ReachFolder(destination, job.Folders, result.Reason);
    if (!result.Folder) {
        result.FolderProblem = job.DestinationFolder + " cannot be created. Error code: " + result.Reason;
        result.Outcome = TFileOutcome::CopyFailed;
        // Nothing of the source is read yet: the open file is digested, not opened again.
        result.SourceDigest = SourceDigestAfterAFailedCopy([&] { return DigestOfOpenFile(from, job.Algorithm).Text; });
        return;
    }
    try {
        result.Copy.emplace(WriteCopy(from, result.Folder, job.Name, job.Algorithm, &flushes));
    } catch (const EStopped&) {
        result.Outcome = TFileOutcome::Abandoned;
        return;
    } catch (const std::exception& error) {
        result.Outcome = TFileOutcome::CopyFailed;
        result.Reason = error.what();
        // The copy read the source in part: it is read again from its start.
        result.SourceDigest =
            SourceDigestAfterAFailedCopy([&] { return FileDigestText(job.Entry, job.Algorithm, options.Abandon); });
        return;
    }
    result.Outcome = TFileOutcome::Written;
    result.SourceDigest = result.Copy->Digest;
    if (options.CopyWritten)
        options.CopyWritten(job.DestinationPath);
}

// Runs on a thread of its own once the copy's batch is written: the copy put on the disk by the
// batch's flush, dropped from the cache, named, and read back from the disk.
void PlaceAndCheck(const TFileJob& job, const TCopyRunOptions& options, platform::TFlushGroup& flushes,
                   TFileResult& result) {
    // The copy is closed, and removed unless named, whatever happens here.
    TWrittenCopy copy = std::move(*result.Copy);
    result.Copy.reset();
    if (options.Abandon != nullptr && *options.Abandon) {
        result.Outcome = TFileOutcome::Abandoned;
        return;
    }
    try {
        PlaceCopy(copy, job.Existing, &flushes);
    } catch (const std::exception& error) {
        // Every byte of the source was read: its digest stands.
        result.Outcome = TFileOutcome::CopyFailed;
        result.Reason = error.what();
        return;
    }
    if (options.CopyPlaced)
        options.CopyPlaced(job.DestinationPath);
    result.Outcome = TFileOutcome::Copied;
    try {
        result.DestinationDigest = CopyDigest(*result.Folder, job.Name, job.Algorithm, options.Abandon);
    } catch (const EStopped&) {
        result.Outcome = TFileOutcome::Abandoned;
    } catch (const std::exception& error) {
        // No digest of the copy: it does not match.
        result.Reason = error.what();
    }
}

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
        if (files.empty())
            return;
        destination_ = OpenDestination(outcome_.DestinationDir);
        std::error_code unknown;
        if (const auto facts = platform::FileFactsOf(outcome_.DestinationDir, unknown))
            destinationDevice_ = facts->Identity.Device;
        runFolderPermissions_ = FolderPermissionsLike(outcome_.SourceDir);
        copiesPerFlush_ = CopiesPerFlushAllowed(options_.FilesInHand);
        // No more files are read at once than copied at once, so that a stop waits for few; the
        // copies written wait for their batch's flush. Both are given up through
        // options_.Abandon, which WriteOneFile and PlaceAndCheck watch.
        TWorkShape writing;
        writing.Threads = options_.FilesInHand;
        writing.EntriesInFlight = static_cast<std::size_t>(options_.FilesInHand);
        TOrderedWork writes(writing);
        // A batch is put on the disk, named and read back while the next one is written.
        TWorkShape checking;
        checking.Threads = options_.FilesInHand;
        checking.EntriesInFlight = copiesPerFlush_;
        TOrderedWork checks(checking);
        const TOrderedWork::TWaiting waiting = [this](const std::string& head) {
            view_.CopyingFile(head);
            view_.Waiting();
            Stopped();
        };
        for (std::size_t entry = 0; entry < files.size(); ++entry) {
            writes.WaitForRoom(files[entry].Bytes, waiting);
            if (Stopped())
                break;
            view_.CopyingFile(Shown(files[entry].FullName));
            auto file = std::make_shared<TFileInHand>();
            file->Entry = entry;
            file->Job = JobFor(files[entry]);
            TWorkItem item{[file, this](const TStopFlag&) {
                               WriteOneFile(file->Job, options_, destination_, flushes_, file->Result);
                               return std::uint64_t{0};
                           },
                           files[entry].Device, files[entry].Bytes, Shown(files[entry].FullName)};
            writes.Add(
                std::move(item),
                [this, file, &checks, &waiting](std::exception_ptr error) {
                    if (error)
                        std::rethrow_exception(error);
                    batch_.push_back(file);
                    batchBytes_ += static_cast<std::uint64_t>(std::max<std::int64_t>(file->Result.Size, 0));
                    if (batch_.size() >= copiesPerFlush_ || batchBytes_ >= kBytesPerFlush)
                        CheckBatch(checks, waiting);
                    return true;
                },
                waiting);
        }
        writes.Finish(waiting);
        CheckBatch(checks, waiting);
        checks.Finish(waiting);
        outcome_.Stopped = stopped_;
    }

private:
    std::string Shown(const std::string& path) const {
        return RemoveLongPathOverrideChars(path, options_.LongPathOverride);
    }

    // The copies written since the last batch are put on the disk by one flush, named and read
    // back, and told in the order of the walk, with the files that needed none of it.
    void CheckBatch(TOrderedWork& checks, const TOrderedWork::TWaiting& waiting) {
        for (const std::shared_ptr<TFileInHand>& file : batch_) {
            std::optional<TWorkItem> item;
            if (file->Result.Copy)
                item = TWorkItem{[file, this](const TStopFlag&) {
                                     PlaceAndCheck(file->Job, options_, flushes_, file->Result);
                                     return std::uint64_t{0};
                                 },
                                 destinationDevice_, static_cast<std::uint64_t>(file->Result.Size),
                                 Shown(file->Job.Entry)};
            checks.Add(
                std::move(item),
                [this, file](std::exception_ptr error) {
                    if (error)
                        std::rethrow_exception(error);
                    Report(file->Entry, file->Job, file->Result);
                    return true;
                },
                waiting);
        }
        batch_.clear();
        batchBytes_ = 0;
    }

    bool Stopped() {
        stopped_ = stopped_ || view_.StopRequested();
        return stopped_;
    }

    void ErrorLine(std::string line) {
        view_.ErrorListed(line);
        outcome_.ErrorList.push_back(std::move(line));
    }

    void FolderNotListed(TFileIterator& folder) {
        ++foldersNotListed_;
        ErrorLine(FolderNotListedLine(Shown(folder.Path()), folder.ListingError().message()));
    }

    TFileJob JobFor(const TFoundFile& file) {
        const TCopyFileOptions now = view_.FileOptions();
        TFileJob job;
        job.Entry = file.FullName;
        job.Kind = file.Kind;
        job.Algorithm = now.Algorithm;
        job.SourcePath = TidyPath(Shown(file.FullName), kStyle);
        job.DestinationFolder = DestinationFolderOf(outcome_.RunFolder, job.SourcePath, now.Flat, now.UncMode, kStyle);
        job.Folders = FolderStepsOf(job);
        job.Name = NameOf(job.SourcePath, kStyle);
        job.DestinationPath = WithSeparator(job.DestinationFolder, kStyle) + job.Name;
        job.Existing = now.Flat ? TExistingCopy::Keep : TExistingCopy::Replace;
        if (now.Flat) {
            job.DestinationPath =
                FreeFlatPath(job.DestinationPath, outcome_.Counters.Duplicates, [this](const std::string& path) {
                    return promised_.contains(path) || platform::IsNameTaken(path);
                });
            promised_.insert(job.DestinationPath);
            job.Name = NameOf(job.DestinationPath, kStyle);
        }
        return job;
    }

    // The run folder takes the source folder's permissions; each folder below it rebuilt from the
    // source's path those of the source folder it stands for.
    std::vector<TFolderStep> FolderStepsOf(const TFileJob& job) {
        const std::vector<std::string> names = NamesOf(
            std::string_view(job.DestinationFolder).substr(WithSeparator(outcome_.DestinationDir, kStyle).size()),
            kStyle);
        const std::string sourceFolder = FolderPartOf(job.SourcePath, kStyle);
        if (sourceFolder != stepsFolder_) {
            stepsFolder_ = sourceFolder;
            stepsPermissions_.clear();
            for (const std::string& folder : FolderPathsOf(sourceFolder, kStyle))
                stepsPermissions_.push_back(FolderPermissionsLike(folder));
        }
        std::vector<TFolderStep> steps;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Below the run folder the names are the source's last folders, whatever the style
            // of path dropped before them (a drive, a share's backslash).
            const std::size_t fromEnd = names.size() - i;
            steps.push_back({names[i], i > 0 && fromEnd <= stepsPermissions_.size()
                                           ? stepsPermissions_[stepsPermissions_.size() - fromEnd]
                                           : runFolderPermissions_});
        }
        return steps;
    }

    void Report(std::size_t entry, const TFileJob& job, const TFileResult& result) {
        TCopyCounters& counters = outcome_.Counters;
        switch (result.Outcome) {
        case TFileOutcome::Abandoned:
        case TFileOutcome::Written: // never checked: given up with the run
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
        progress_.FilesDone = static_cast<int>(entry) + 1;
        progress_.BytesDone += static_cast<std::uint64_t>(std::max<std::int64_t>(result.Size, 0));
        TCopiedFile told{0, job.SourcePath, job.DestinationPath, result.SourceDigest, result.DestinationDigest, false};
        told.Verified = result.Outcome == TFileOutcome::Copied && result.SourceDigest == result.DestinationDigest;
        told.Row = told.Verified ? static_cast<int>(entry) + 1 : 0;
        view_.FileCopied(told, progress_);
    }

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
    TDestination destination_;
    std::uint64_t destinationDevice_ = 0;
    // Each batch of copies is put on the disk by one flush.
    platform::TFlushGroup flushes_;
    std::size_t copiesPerFlush_ = kCopiesPerFlush;
    // Written since the last batch was handed on to be checked, in the order of the walk.
    std::vector<std::shared_ptr<TFileInHand>> batch_;
    std::uint64_t batchBytes_ = 0;
    platform::TPermissions runFolderPermissions_ = 0;
    // The permissions of the folders of the last source folder met, from the top down.
    std::string stepsFolder_;
    std::vector<platform::TPermissions> stepsPermissions_;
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
    outcome.SourceDir = AbsoluteUnlessPrefixed(options.SourceDir, options.LongPathOverride);
    outcome.DestinationDir = AbsoluteUnlessPrefixed(options.DestinationDir, options.LongPathOverride);
    outcome.RunFolder = RunFolderOf(outcome.DestinationDir, FormatRunStamp(options.StartTime), kStyle);
    outcome.LogPermissions = PermissionsLike(outcome.SourceDir, 0666, 0600);
    // The source becomes the working folder; a share's shortened name names none, and then the
    // working folder stays as it was.
    platform::ChangeWorkingFolder(outcome.SourceDir);

    TCopyRun run(options, grid, view, outcome);
    const std::vector<TFoundFile> files = run.Search();
    if (!view.Proceed(ProceedQuestion(static_cast<int>(files.size()), outcome.StartText)))
        return outcome;
    outcome.Proceeded = true;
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
