#include "runs/copy/copy_and_verify_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <set>
#include <utility>

#include "format/copy_logs.h"
#include "format/copy_paths.h"
#include "format/date_time_text.h"
#include "format/long_path.h"
#include "platform/directory_listing.h"
#include "platform/folders.h"
#include "platform/output_folder.h"
#include "platform/process_setup.h"
#include "runs/copy/copy_one_file.h"
#include "runs/copy/copy_plan.h"
#include "runs/copy/copy_report.h"
#include "runs/copy/file_dates.h"
#include "runs/copy/found_files.h"
#include "runs/work/ordered_work.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

constexpr TPathStyle kStyle = kNativePathStyle;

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

// The last copy of a batch read back: those that matched are named one after the other and their
// names put on the disk, before any is told. A run given up meanwhile names none.
void NameTheMatched(TCheckBatch& batch, const TCopyRunOptions& options, platform::TFlushGroup& flushes) {
    const bool abandoned = options.Abandon != nullptr && *options.Abandon;
    bool anyNamed = false;
    for (const std::shared_ptr<TFileInHand>& file : batch.Files)
        anyNamed = NameMatched(file->Job, abandoned, file->Result) || anyNamed;
    if (!anyNamed)
        return;
    std::vector<const platform::TOutputFolder*> folders;
    for (const std::shared_ptr<const platform::TOutputFolder>& folder : batch.Folders)
        folders.push_back(folder.get());
    flushes.FlushNames(folders, batch.NamesError);
}

class TCopyRun {
public:
    // `prefix` is the long-path prefix the source is searched with.
    TCopyRun(const TCopyRunOptions& options, std::string prefix, TCopyRows& rows, TCopyRunView& view,
             TCopyRunOutcome& outcome)
        : options_(options), prefix_(std::move(prefix)), rows_(rows), view_(view), outcome_(outcome),
          report_(rows, view, outcome, prefix_) {}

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
        const std::string root = prefix_ + outcome_.SourceDir;
        std::error_code unknown;
        if (const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(root, unknown))
            found_.SetRootIdentity(facts->Identity);
        search.Search(root, options_.UseMask ? options_.Mask : "*", !options_.IgnoreSubdirectories);
        return found_;
    }

    void ListFiles() {
        const std::deque<TFoundFiles::TFile>& files = found_.Files();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const std::string id = std::to_string(i);
            const std::string fullName = found_.FullName(files[i]);
            rows_.Add(row, {id, fullName, {}, {}, {}, DateAttributesOfCurrentFile(fullName, options_.Locale)});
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
        search.Search(Shown(prefix_ + outcome_.SourceDir), "", true);
        if (folders.empty()) {
            view_.Message("No subdirectories found (though files may exist). No data to display.");
            return;
        }
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            rows_.Add(row, {std::to_string(i), folders[i], {}, {}, {}, {}});
            view_.Listed(row);
        }
    }

    void CopyAndVerify() {
        const std::deque<TFoundFiles::TFile>& files = found_.Files();
        // Folders that could not be listed hold files that were not copied.
        outcome_.Counters.CopyErrors += foldersNotListed_;
        if (files.empty())
            return;
        plan_.emplace(found_, outcome_.SourceDir, prefix_, outcome_.DestinationDir, outcome_.RunFolder);
        report_.Expect(static_cast<int>(files.size()));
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
            file->Job = plan_->JobFor(files[entry], view_.FileOptions(), outcome_.Counters.Duplicates);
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
    std::string Shown(const std::string& path) const { return RemoveLongPathOverrideChars(path, prefix_); }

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
                                 plan_->DestinationDevice(), static_cast<std::uint64_t>(file->Result.Size),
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
            report_.Tell(file->Entry, file->Job, file->Result);
            file->Batch.reset();
        }
        // Each file held the batch, and the batch its files.
        batch.Files.clear();
    }

    bool Stopped() {
        stopped_ = stopped_ || view_.StopRequested();
        return stopped_;
    }

    void FolderNotListed(TFileIterator& folder) {
        ++foldersNotListed_;
        report_.ErrorLine(FolderNotListedLine(Shown(folder.Path()), folder.ListingError().message()));
    }

    const TCopyRunOptions& options_;
    const std::string prefix_;
    TCopyRows& rows_;
    TCopyRunView& view_;
    TCopyRunOutcome& outcome_;
    TFoundFiles found_;
    int foldersNotListed_ = 0;
    bool stopped_ = false;
    TCopyReport report_;
    // Made once the run is to copy.
    std::optional<TCopyPlan> plan_;
    // Each batch of copies is put on the disk by one flush.
    platform::TFlushGroup flushes_;
    std::size_t copiesPerFlush_ = kCopiesPerFlush;
    // Written since the last batch was handed on to be checked, in the order of the walk.
    std::vector<std::shared_ptr<TFileInHand>> batch_;
    std::uint64_t batchBytes_ = 0;
};

// Names typed or given may be relative; the run changes the working folder before it uses them.
// A name is made complete behind its long-path prefix, which keeps what tidying would change in
// it (a trailing dot, say); a share's name is complete already.
std::string CompleteName(const std::string& name) {
    const TPrefixedFolder prefixed = PrefixFolder(name);
    if (name.empty() || prefixed.Prefix == kLongPathUncPrefix)
        return name;
    return RemoveLongPathOverrideChars(platform::AbsolutePath(prefixed.Prefix + prefixed.Folder), prefixed.Prefix);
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
    TGridCopyRows rows(grid);
    return ProcessDir(options, rows, view);
}

TCopyRunOutcome ProcessDir(const TCopyRunOptions& options, TCopyRows& rows, TCopyRunView& view) {
    TCopyRunOutcome outcome;
    outcome.StartText = FormatRunDateTime(options.StartTime, options.Locale);
    // The one place where the copy's source gets its long-path prefix, for the window and the
    // command line alike.
    const TPrefixedFolder source = PrefixFolder(CompleteName(options.SourceDir));
    outcome.SourceDir = source.Folder;
    outcome.DestinationDir = CompleteName(options.DestinationDir);
    outcome.RunFolder = RunFolderOf(outcome.DestinationDir, FormatRunStamp(options.StartTime), kStyle);
    outcome.LogPermissions = PermissionsLike(outcome.SourceDir, 0666, 0600);
    outcome.ErrorList.SpillInto(outcome.DestinationDir);
    // The source becomes the working folder; a share's shortened name names none, and then the
    // working folder stays as it was.
    platform::ChangeWorkingFolder(outcome.SourceDir);

    TCopyRun run(options, source.Prefix, rows, view, outcome);
    const TFoundFiles& found = run.Search();
    if (!view.Proceed(ProceedQuestion(static_cast<int>(found.Files().size()), outcome.StartText)))
        return outcome;
    outcome.Proceeded = true;
    rows.Started();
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
