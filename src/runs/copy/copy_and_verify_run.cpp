#include "runs/copy/copy_and_verify_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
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
#include "runs/copy/destination_folders.h"
#include "runs/copy/file_dates.h"
#include "runs/copy/force_directories.h"
#include "runs/copy/found_files.h"
#include "runs/work/ordered_work.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

constexpr TPathStyle kStyle = kNativePathStyle;

// One file's copy, as decided in walk order before it is handed to a thread.
struct TFileJob {
    std::string Entry;      // the file's path as the search found it (long-path prefix included)
    std::string SourcePath; // tidy and without its prefix, as the logs name it
    // The folder the file is opened in, as the search found it, and the file's name there; none,
    // with why, when the folder could not be reached.
    std::shared_ptr<const platform::TOpenFolder> SourceFolder;
    std::string NameInFolder;
    std::string Unreachable;
    bool SourceIsLink = false;
    std::string DestinationFolder;
    // From the destination the user chose down to the copy's folder: the run folder first.
    std::vector<TFolderStep> Folders;
    // The copy's folder, reached; none, with why, when it could not be made or reached. The
    // folders in which a folder was made for it: their names are to be put on the disk.
    std::shared_ptr<const platform::TOutputFolder> CopyFolder;
    std::string FolderWhy;
    std::vector<std::shared_ptr<const platform::TOutputFolder>> MadeIn;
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

// Written: the copy's bytes are written, and it waits for its batch's flush. Matched: it was read
// back and matches, and waits for the rest of its batch to be named with them. Mismatched: what
// was read back of the copy is not what was written, and it was not kept.
enum class TFileOutcome { Abandoned, Unreadable, CopyFailed, Written, Matched, Mismatched, Copied };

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

struct TCheckBatch;

// A file from its turn in the walk until it is told: written on one thread, then put on the disk
// and checked on another.
struct TFileInHand {
    std::size_t Entry = 0;
    TFileJob Job;
    TFileResult Result;
    std::shared_ptr<TCheckBatch> Batch;
};

// The files handed on to be checked together: their copies are read back, then those that match
// are named together, their names put on the disk by one flush, and only then are they told. A
// run killed meanwhile leaves few copies under names it has not told.
struct TCheckBatch {
    std::vector<std::shared_ptr<TFileInHand>> Files;
    // The folders whose new names the batch's flush puts on the disk.
    std::vector<std::shared_ptr<const platform::TOutputFolder>> Folders;
    // The copies not yet read back: the thread that reads back the last one names them all.
    std::atomic<std::size_t> CopiesLeft = 0;
    // Set by that thread before it is done; read once every file of the batch is handed back.
    std::error_code NamesError;
    // On the run's own thread: the files handed back so far.
    std::size_t HandedBack = 0;
};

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

// The permission bits of a folder of the copy, or of a file of the run's own, that stands for a
// folder with `permissions`: only those among `kept`, with `owner`'s always, less the umask.
platform::TPermissions PermissionsLike(platform::TPermissions permissions, platform::TPermissions kept,
                                       platform::TPermissions owner) {
    return platform::LessUmask((permissions & kept) | owner);
}

// The same for the folder at the path `folder` (0 when it cannot be looked at).
platform::TPermissions PermissionsLike(const std::string& folder, platform::TPermissions kept,
                                       platform::TPermissions owner) {
    std::error_code unknown;
    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(folder, unknown);
    return PermissionsLike(facts ? facts->Permissions : 0, kept, owner);
}

// A folder of the copy is open to nobody the folder it stands for is closed to, and always to its
// owner, who makes the copies in it.
platform::TPermissions FolderPermissionsLike(platform::TPermissions permissions) {
    return PermissionsLike(permissions, 0777, 0700);
}

platform::TPermissions FolderPermissionsLike(const std::string& folder) {
    return PermissionsLike(folder, 0777, 0700);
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
// folder and one of the folders on the way to it; the folders held on the way down to the
// source's folder and to the copy's, `foldersHeld` at most, and a few more serve the rest of the
// program.
std::size_t CopiesPerFlushAllowed(int filesInHand, std::size_t foldersHeld) {
    constexpr std::size_t kFilesOfTheRest = 64;
    const std::size_t inHand = 4 * static_cast<std::size_t>(std::max(filesInHand, 1)) + foldersHeld + kFilesOfTheRest;
    const std::size_t allowed = platform::OpenFilesAllowed();
    return allowed <= inHand ? 1 : std::clamp<std::size_t>((allowed - inHand) / 4, 1, kCopiesPerFlush);
}

// The source file of `job`, opened once through its folder: a link where the search found none,
// or anything but a regular file, is refused without a byte read or a wait. Not open, with
// `result` told why, when it cannot be.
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

// Runs on a thread of its own: the source read and its copy written, not yet flushed nor named.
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

// Runs on a thread of its own once the copy's batch is written: the copy put on the disk by the
// batch's flush, dropped from the cache and read back from the disk.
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

// The last copy of a batch read back: those that matched are named one after the other and their
// names put on the disk, before any is told. A run given up meanwhile names none.
void NameTheMatched(TCheckBatch& batch, const TCopyRunOptions& options, platform::TFlushGroup& flushes) {
    const bool abandoned = options.Abandon != nullptr && *options.Abandon;
    bool anyNamed = false;
    for (const std::shared_ptr<TFileInHand>& file : batch.Files) {
        TFileResult& result = file->Result;
        if (result.Outcome != TFileOutcome::Matched)
            continue;
        if (abandoned) {
            result.Outcome = TFileOutcome::Abandoned;
        } else {
            try {
                NameCopy(*result.Copy, file->Job.Existing);
                result.Outcome = TFileOutcome::Copied;
                anyNamed = true;
            } catch (const std::exception& error) {
                result.Outcome = TFileOutcome::CopyFailed;
                result.Reason = error.what();
            }
        }
        result.Copy.reset();
    }
    if (!anyNamed)
        return;
    std::vector<const platform::TOutputFolder*> folders;
    for (const std::shared_ptr<const platform::TOutputFolder>& folder : batch.Folders)
        folders.push_back(folder.get());
    flushes.FlushNames(folders, batch.NamesError);
}

class TCopyRun {
public:
    TCopyRun(const TCopyRunOptions& options, TStringGrid& grid, TCopyRunView& view, TCopyRunOutcome& outcome)
        : options_(options), grid_(grid), view_(view), outcome_(outcome) {}

    const TFoundFiles& Search() {
        TFileSearcher search;
        // Hidden folders are always searched on this page.
        search.DirectoryAttribute = faDirectory | faHidden;
        search.OnDirectoryEnter = [this](TFileIterator& folder) { found_.FolderEntered(folder); };
        search.OnFileFound = [this](TFileIterator& file) {
            found_.FileFound(file);
            view_.Searching();
        };
        search.OnDirectoryError = [this](TFileIterator& folder) { FolderNotListed(folder); };
        const std::string root = options_.LongPathOverride + outcome_.SourceDir;
        std::error_code unknown;
        if (const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(root, unknown))
            found_.SetRootIdentity(facts->Identity);
        search.Search(root, options_.UseMask ? options_.Mask : "*", !options_.IgnoreSubdirectories);
        return found_;
    }

    void ListFiles() {
        const std::vector<TFoundFiles::TFile>& files = found_.Files();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const std::string fullName = found_.FullName(files[i]);
            grid_.SetRowCount(row + 1);
            grid_.SetCell(kCopyId, row, std::to_string(i));
            grid_.SetCell(kCopySource, row, fullName);
            grid_.SetCell(kCopyDates, row, DateAttributesOfCurrentFile(fullName, options_.Locale));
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

    void CopyAndVerify() {
        const std::vector<TFoundFiles::TFile>& files = found_.Files();
        // Folders that could not be listed hold files that were not copied.
        outcome_.Counters.CopyErrors += foldersNotListed_;
        progress_.FilesFound = static_cast<int>(files.size());
        if (files.empty())
            return;
        TDestination destination = OpenDestination(outcome_.DestinationDir);
        destinations_.emplace(std::move(destination.Folder), destination.Error);
        std::error_code unknown;
        if (const auto facts = platform::FileFactsOf(outcome_.DestinationDir, unknown))
            destinationDevice_ = facts->Identity.Device;
        runFolderPermissions_ = FolderPermissionsLike(outcome_.SourceDir);
        rootAncestorPermissions_ = AncestorPermissionsOf(TidyPath(Shown(found_.FolderPath(0)), kStyle));
        // The copy's folders stand for the source's, below the run folder and the source's own path.
        copiesPerFlush_ = CopiesPerFlushAllowed(options_.FilesInHand, 2 * found_.DeepestFolder());
        // No more files are read at once than copied at once, so that a stop waits for few; the
        // copies written wait for their batch's flush. Both are given up through
        // options_.Abandon, which WriteOneFile and PlaceAndCheck watch.
        TWorkShape writing;
        writing.Threads = options_.FilesInHand;
        writing.EntriesInFlight = static_cast<std::size_t>(options_.FilesInHand);
        TOrderedWork writes(writing);
        // A batch is put on the disk, read back and named while the next one is written.
        TWorkShape checking;
        checking.Threads = options_.FilesInHand;
        checking.EntriesInFlight = copiesPerFlush_;
        TOrderedWork checks(checking);
        const TOrderedWork::TWaiting waiting = [this](const std::string& head) {
            view_.CopyingFile(head);
            view_.Waiting();
            Stopped();
        };
        // While the run waits for a write, the batches checked meanwhile are told: a copy is
        // told as soon as its batch's names are on the disk.
        const TOrderedWork::TWaiting waitingForAWrite = [&](const std::string& head) {
            checks.HandBackDone();
            waiting(head);
        };
        for (std::size_t entry = 0; entry < files.size(); ++entry) {
            writes.WaitForRoom(files[entry].Bytes, waitingForAWrite);
            checks.HandBackDone();
            if (Stopped())
                break;
            auto file = std::make_shared<TFileInHand>();
            file->Entry = entry;
            file->Job = JobFor(files[entry]);
            const std::string shown = Shown(file->Job.Entry);
            view_.CopyingFile(shown);
            TWorkItem item{[file, this](const TStopFlag&) {
                               WriteOneFile(file->Job, options_, flushes_, file->Result);
                               return std::uint64_t{0};
                           },
                           files[entry].Device, files[entry].Bytes, shown};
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
                waitingForAWrite);
        }
        writes.Finish(waitingForAWrite);
        CheckBatch(checks, waiting);
        checks.Finish(waiting);
        outcome_.Stopped = stopped_;
    }

private:
    std::string Shown(const std::string& path) const {
        return RemoveLongPathOverrideChars(path, options_.LongPathOverride);
    }

    // The copies written since the last batch are put on the disk by one flush, read back, named,
    // their names put on the disk by one more, and told in the order of the walk, with the files
    // that needed none of it.
    void CheckBatch(TOrderedWork& checks, const TOrderedWork::TWaiting& waiting) {
        if (batch_.empty())
            return;
        auto batch = std::make_shared<TCheckBatch>();
        batch->Files = std::move(batch_);
        batch_.clear();
        batchBytes_ = 0;
        std::set<std::string> folders;
        const auto flushed = [&](const std::shared_ptr<const platform::TOutputFolder>& folder) {
            if (folder && folders.insert(folder->Path()).second)
                batch->Folders.push_back(folder);
        };
        std::size_t copies = 0;
        for (const std::shared_ptr<TFileInHand>& file : batch->Files) {
            file->Batch = batch;
            for (const std::shared_ptr<const platform::TOutputFolder>& made : file->Job.MadeIn)
                flushed(made);
            if (file->Result.Copy) {
                flushed(file->Job.CopyFolder);
                ++copies;
            }
        }
        batch->CopiesLeft = copies;
        for (const std::shared_ptr<TFileInHand>& file : batch->Files) {
            std::optional<TWorkItem> item;
            if (file->Result.Copy)
                item = TWorkItem{[file, this](const TStopFlag&) {
                                     Check(*file);
                                     return std::uint64_t{0};
                                 },
                                 destinationDevice_, static_cast<std::uint64_t>(file->Result.Size),
                                 Shown(file->Job.Entry)};
            checks.Add(
                std::move(item),
                [this, file](std::exception_ptr error) {
                    if (error)
                        std::rethrow_exception(error);
                    // Held here: telling the batch lets its files, and so the batch, go.
                    const std::shared_ptr<TCheckBatch> of = file->Batch;
                    if (++of->HandedBack == of->Files.size())
                        ReportBatch(*of);
                    return true;
                },
                waiting);
        }
    }

    // On a thread of the checks: one copy read back, and, by the last of its batch, the batch's
    // copies that matched named and their names put on the disk.
    void Check(TFileInHand& file) {
        const struct TLast {
            TCheckBatch& Batch;
            const TCopyRunOptions& Options;
            platform::TFlushGroup& Flushes;
            ~TLast() {
                if (--Batch.CopiesLeft != 0)
                    return;
                try {
                    NameTheMatched(Batch, Options, Flushes);
                } catch (const std::exception&) {
                    // Out of memory: no name given is taken for one on the disk.
                    Batch.NamesError = std::make_error_code(std::errc::not_enough_memory);
                }
            }
        } last{*file.Batch, options_, flushes_};
        PlaceAndCheck(file.Job, options_, flushes_, file.Result);
    }

    // Every file of a batch is handed back and its names are on the disk: each is told, in the
    // order of the walk. A copy whose name may not have reached the disk is told as a failed copy.
    void ReportBatch(TCheckBatch& batch) {
        for (const std::shared_ptr<TFileInHand>& file : batch.Files) {
            if (batch.NamesError && file->Result.Outcome == TFileOutcome::Copied) {
                file->Result.Outcome = TFileOutcome::CopyFailed;
                file->Result.Reason = "the copy's name could not be put on the disk: " + batch.NamesError.message();
            }
            Report(file->Entry, file->Job, file->Result);
            file->Batch.reset();
        }
        // Each file held the batch, and the batch its files.
        batch.Files.clear();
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

    TFileJob JobFor(const TFoundFiles::TFile& file) {
        const TCopyFileOptions now = view_.FileOptions();
        TFileJob job;
        job.Entry = found_.FullName(file);
        job.Kind = file.Kind;
        job.SourceIsLink = file.IsLink;
        job.NameInFolder = file.Name;
        job.SourceFolder = sourceFolders_.Reach(file.Folder, job.Unreachable);
        job.Algorithm = now.Algorithm;
        job.SourcePath = TidyPath(Shown(job.Entry), kStyle);
        job.DestinationFolder = DestinationFolderOf(outcome_.RunFolder, job.SourcePath, now.Flat, now.UncMode, kStyle);
        job.Folders = FolderStepsOf(job);
        // A file that cannot be read gets no folder made for it.
        if (job.Kind == platform::TFileKind::Regular && job.SourceFolder)
            job.CopyFolder = destinations_->Reach(job.Folders, job.FolderWhy, job.MadeIn);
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

    // The permissions of the folders above the source folder `root` (tidy, without its prefix),
    // from the top down.
    static std::vector<platform::TPermissions> AncestorPermissionsOf(const std::string& root) {
        std::vector<platform::TPermissions> permissions;
        std::vector<std::string> folders = FolderPathsOf(WithSeparator(root, kStyle), kStyle);
        if (!folders.empty())
            folders.pop_back();
        for (const std::string& folder : folders)
            permissions.push_back(FolderPermissionsLike(folder));
        return permissions;
    }

    // The run folder takes the source folder's permissions; each folder below it rebuilt from the
    // source's path those of the source folder it stands for: the folders above the source's by
    // their paths, the source's own and those below it as they were reached for the file.
    std::vector<TFolderStep> FolderStepsOf(const TFileJob& job) {
        const std::vector<std::string> names = NamesOf(
            std::string_view(job.DestinationFolder).substr(WithSeparator(outcome_.DestinationDir, kStyle).size()),
            kStyle);
        std::vector<platform::TPermissions> sourcePermissions = rootAncestorPermissions_;
        if (job.SourceFolder)
            for (const std::shared_ptr<const platform::TOpenFolder>& folder : sourceFolders_.Held())
                sourcePermissions.push_back(FolderPermissionsLike(folder->Permissions()));
        std::vector<TFolderStep> steps;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Below the run folder the names are the source's last folders, whatever the style
            // of path dropped before them (a drive, a share's backslash).
            const std::size_t fromEnd = names.size() - i;
            steps.push_back({names[i], i > 0 && fromEnd <= sourcePermissions.size()
                                           ? sourcePermissions[sourcePermissions.size() - fromEnd]
                                           : runFolderPermissions_});
        }
        return steps;
    }

    void Report(std::size_t entry, const TFileJob& job, const TFileResult& result) {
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
            ReportCopy(entry, job, result);
            break;
        }
        progress_.FilesDone = static_cast<int>(entry) + 1;
        progress_.BytesDone += static_cast<std::uint64_t>(std::max<std::int64_t>(result.Size, 0));
        TCopiedFile told{0, job.SourcePath, job.DestinationPath, result.SourceDigest, result.DestinationDigest, false};
        told.Verified = result.Outcome == TFileOutcome::Copied;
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
        } else if (result.Outcome == TFileOutcome::Mismatched) {
            view_.Problem("The copy of " + job.SourcePath +
                          " read back from the disk differs from the source; it was "
                          "not kept: " +
                          job.DestinationPath);
        }
        ++counters.Copied;
        if (result.Outcome != TFileOutcome::Copied) {
            ++counters.Mismatches;
            const std::string destinationDigest =
                result.Outcome == TFileOutcome::Mismatched ? result.DestinationDigest : "";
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
    TFoundFiles found_;
    TSourceFolders sourceFolders_{found_};
    TCopyProgress progress_;
    int foldersNotListed_ = 0;
    bool stopped_ = false;
    std::optional<TDestinationFolders> destinations_;
    std::uint64_t destinationDevice_ = 0;
    // Each batch of copies is put on the disk by one flush.
    platform::TFlushGroup flushes_;
    std::size_t copiesPerFlush_ = kCopiesPerFlush;
    // Written since the last batch was handed on to be checked, in the order of the walk.
    std::vector<std::shared_ptr<TFileInHand>> batch_;
    std::uint64_t batchBytes_ = 0;
    platform::TPermissions runFolderPermissions_ = 0;
    // The permissions of the folders above the source folder, from the top down.
    std::vector<platform::TPermissions> rootAncestorPermissions_;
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
    const TFoundFiles& found = run.Search();
    if (!view.Proceed(ProceedQuestion(static_cast<int>(found.Files().size()), outcome.StartText)))
        return outcome;
    outcome.Proceeded = true;
    grid.SetRowCount(1);
    view.Started(outcome.StartText);
    switch (options.Mode) {
    case TCopyRunMode::ListFilesWithDates:
        run.ListFiles();
        break;
    case TCopyRunMode::ListFolders:
        run.ListFolders();
        break;
    case TCopyRunMode::CopyAndVerify:
        run.CopyAndVerify();
        break;
    }
    return outcome;
}

} // namespace pondmark
