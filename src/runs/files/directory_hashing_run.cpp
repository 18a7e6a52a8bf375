#include "runs/files/directory_hashing_run.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "format/ascii_case.h"
#include "format/byte_size.h"
#include "format/long_path.h"
#include "hash/stop_flag.h"
#include "platform/directory_listing.h"
#include "platform/file_errors.h"
#include "runs/files/counted_files.h"
#include "runs/files/files_grid.h"
#include "search/file_masks.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

std::string SizeText(std::uint64_t bytes, const std::string& decimalSeparator) {
    return std::to_string(bytes) + " bytes (" + FormatByteSize(bytes, decimalSeparator) + ")";
}

std::string ListedSizeText(std::int64_t size, const std::string& decimalSeparator) {
    return SizeText(static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0)), decimalSeparator);
}

// Counts before hashing, without the type masks, so that the grid has a row for every file; a
// count of a large tree takes a while, and can be stopped. A file that must not be among the
// run's files ends the count, with its name in `refused`.
TCountedFiles CountFiles(const std::string& folder, const TDirectoryHashingOptions& options,
                         TDirectoryHashingView& view, bool& stopped, std::string& refused) {
    TCountedFiles counted;
    TFileSearcher search;
    search.DirectoryAttribute = options.HiddenFolders ? faDirectory | faHidden : faDirectory;
    // The count needs names alone, but for files that must not be among them, which are known by
    // what the file system says of them.
    const std::vector<platform::FileIdentity>& notToHash = options.FilesNotToHash;
    search.DescribeEntries = !notToHash.empty();
    search.OnFileFound = [&](TFileIterator& found) {
        if (std::find(notToHash.begin(), notToHash.end(), found.Identity()) != notToHash.end()) {
            refused = found.FullName();
            search.Stop();
            return;
        }
        counted.Add(found.Path(), found.FileName());
        view.Counting(static_cast<int>(counted.Size()));
        if (view.StopRequested()) {
            stopped = true;
            search.Stop();
        }
    };
    search.Search(folder, "*", !options.IgnoreSubdirectories);
    return counted;
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

bool IsBelow(std::string_view name, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [name](const std::string& folder) { return name.starts_with(folder); });
}

bool Counts(const TDirectoryHashingOptions& options) {
    return options.CountFirst || !options.FilesNotToHash.empty();
}

// The grid shows digests in upper case: the digests' threads make them so.
TDigestWork UpperCaseDigests(TDigestWork work) {
    work.Digest = [digest = std::move(work.Digest)](const platform::TFileLocation& file, HashAlgorithm algorithm,
                                                    const TStopFlag* stop) {
        TFileDigest made = digest(file, algorithm, stop);
        for (char& c : made.Text)
            c = UpperAscii(c);
        return made;
    };
    return work;
}

// Fills the grid's rows in walk order: HashFile's steps for each file found, and a row for each
// folder that cannot be listed and each file that was counted but is no longer there. Each row
// is written when the pipeline hands its entry back, so rows keep the walk's order.
class TRowWriter {
public:
    TRowWriter(const std::string& prefix, TCountedFiles& counted, const TDirectoryHashingOptions& options,
               TStringGrid& grid, TDirectoryHashingView& view, TDirectoryHashingProgress& progress)
        : prefix_(prefix), masks_(options.UseTypeMasks ? options.TypeMasks : std::string(), ';'),
          decimalSeparator_(options.DecimalSeparator), further_(options.FurtherAlgorithms), keepRows_(options.KeepRows),
          counting_(Counts(options)), counted_(counted), grid_(grid), view_(view), progress_(progress),
          pipeline_(UpperCaseDigests(options.Work)),
          waiting_([this](const std::string& head) { view_.Waiting(head); }) {}

    void FileFound(TFileSearcher& search) {
        if (stopped_ || view_.StopRequested()) {
            stopped_ = true;
            search.Stop();
            return;
        }
        if (counting_)
            counted_.Find(search.Path(), search.FileName());
        if (!masks_.Matches(search.FileName()))
            return;
        TListedRow row{search.FileName(), search.Path(), search.Size()};
        if (IsSkippedByWalks(search.Kind())) {
            AddRow(std::nullopt, [this, row, kind = search.Kind()](TDigestResult&) {
                WriteSkippedRow(row, kind);
                return true;
            });
            return;
        }
        // The file is handed out once there is room for it, with what holds then.
        const std::uint64_t bytes = static_cast<std::uint64_t>(std::max<std::int64_t>(search.Size(), 0));
        pipeline_.WaitForRoom(bytes, waiting_);
        if (stopped_ || view_.StopRequested()) {
            stopped_ = true;
            search.Stop();
            return;
        }
        TDigestJob job{search.Location(), view_.Algorithm(), search.Identity().Device, bytes, further_};
        AddRow(std::move(job), [this](TDigestResult& result) { return Hashed(result); });
    }

    // The rows of the files handed out, once their digests are done; after a stop, of those
    // whose digests had begun.
    void Finish() {
        if (stopped_)
            pipeline_.FinishBegun(waiting_);
        else
            pipeline_.Finish(waiting_);
    }

    void FolderNotListed(TFileSearcher& search) {
        failedFolders_.push_back(search.Path());
        AddRow(std::nullopt, [this, folder = search.Path(), error = search.ListingError()](TDigestResult&) {
            const int row = NewRow("", folder, ListErrorOf(DisplayPath(folder), error).what(), kRowFailed);
            ++progress_.FoldersFailed;
            Done(row);
            return true;
        });
    }

    // The files counted that the walk did not find, but for those below a folder that could not
    // be listed, which has a row of its own.
    void FilesGone() {
        counted_.ForEachNotFound([this](const std::string& folder) { return IsBelow(folder, failedFolders_); },
                                 [this](const std::string& folder, std::string_view name) {
                                     const int row = NewRow(std::string(name), folder,
                                                            Quoted(DisplayPath(folder + std::string(name))) +
                                                                " was counted but was gone before it could be read",
                                                            kRowFailed);
                                     ++progress_.FilesFailed;
                                     Done(row);
                                 });
    }

    bool Stopped() const { return stopped_; }

private:
    // What the walk found of a file, for its row: the walk does not look at a file the listing
    // tells is a file, so its size is 0 unless the listing looked.
    struct TListedRow {
        std::string Name;
        std::string Folder;
        std::int64_t Size = 0;
    };

    void AddRow(std::optional<TDigestJob> job, TDigestPipeline::TDelivery write) {
        pipeline_.Add(std::move(job), std::move(write), waiting_);
    }

    // A digest's row; false, with no row, for a digest the stop flag ended.
    bool Hashed(TDigestResult& result) {
        const platform::TFileLocation& file = result.Job->File;
        std::string folder = file.PathText();
        folder.resize(folder.size() - file.NameInFolder().size());
        const TListedRow row{file.NameInFolder(), std::move(folder), static_cast<std::int64_t>(result.Job->Bytes)};
        if (result.Error) {
            try {
                std::rethrow_exception(result.Error);
            } catch (const EStopped&) {
                stopped_ = true;
                return false;
            } catch (const ENotRegularFile& refused) {
                // Put in its place since it was listed: skipped all the same.
                WriteSkippedRow(row, refused.Kind);
                return true;
            } catch (const std::exception& error) {
                ++progress_.FilesFailed;
                // A file gone before its digest has no size to show, unless the listing looked.
                const std::int64_t size = result.FailedFileSize.value_or(row.Size);
                WriteRow(row, error.what(), kRowFailed,
                         result.FailedFileSize || size > 0 ? ListedSizeText(size, decimalSeparator_) : std::string());
                return true;
            }
        }
        progress_.TotalBytesHashed += result.Digest.Bytes;
        ++progress_.FilesDigested;
        WriteRow(row, std::move(result.Digest.Text), kRowDigested, SizeText(result.Digest.Bytes, decimalSeparator_),
                 result.Digest.File, result.Digest.Digests);
        return true;
    }

    // The row of a file the walk leaves unread: its kind stands in for its digest.
    void WriteSkippedRow(const TListedRow& listed, platform::TFileKind kind) {
        ++progress_.FilesSkipped;
        const int row = NewRow(listed.Name, listed.Folder, NotRegularFileText(kind), kRowSpecialFile);
        grid_.SetCell(kFilesSize, row, ListedSizeText(listed.Size, decimalSeparator_));
        view_.FileSkipped(row, kind, progress_);
        ++progress_.FileCounter;
    }

    void WriteRow(const TListedRow& listed, std::string hashValue, TFilesRowTag tag, std::string size,
                  const platform::FileIdentity& file = {}, const std::vector<TAlgorithmDigest>& digests = {}) {
        const int row = NewRow(listed.Name, listed.Folder, std::move(hashValue), tag);
        grid_.SetCell(kFilesSize, row, std::move(size));
        grid_.SetRowFile(row, file);
        if (!digests.empty())
            view_.FileDigests(row, digests);
        Done(row);
    }

    std::string DisplayPath(const std::string& path) const { return RemoveLongPathOverrideChars(path, prefix_); }

    // Fills row FileCounter, growing the grid for files that appeared after the count; or row 1
    // afresh, when the grid keeps no rows.
    int NewRow(const std::string& name, const std::string& folder, std::string hashValue, TFilesRowTag tag) {
        const int row = keepRows_ ? progress_.FileCounter : 1;
        if (row >= grid_.RowCount())
            grid_.SetRowCount(row + 1);
        if (!keepRows_) {
            grid_.SetCell(kFilesSize, row, {});
            grid_.SetRowFile(row, {});
        }
        grid_.SetCell(kFilesRowNumber, row, std::to_string(progress_.FileCounter));
        grid_.SetCell(kFilesFileName, row, name);
        grid_.SetCell(kFilesPath, row, DisplayPath(folder));
        grid_.SetCell(kFilesHashValue, row, std::move(hashValue));
        grid_.SetRowTag(row, tag);
        return row;
    }

    // Tells the view of the grid's row `row`, the file FileCounter.
    void Done(int row) {
        view_.FileHashed(row, progress_);
        ++progress_.FileCounter;
    }

    const std::string& prefix_;
    const TFileMasks masks_;
    const std::string decimalSeparator_;
    const THashAlgorithms further_;
    const bool keepRows_;
    const bool counting_;
    TCountedFiles& counted_;
    TStringGrid& grid_;
    TDirectoryHashingView& view_;
    TDirectoryHashingProgress& progress_;
    std::vector<std::string> failedFolders_;
    bool stopped_ = false;
    TDigestPipeline pipeline_;
    const TDigestPipeline::TWaiting waiting_;
};

} // namespace

std::string TDirectoryHashingProgress::PercentageText() const {
    const std::int64_t total = std::max(TotalFilesFound, FileCounter);
    return std::to_string(total == 0 ? 100 : std::int64_t(FileCounter) * 100 / total) + "%";
}

TDirectoryHashingOutcome RunDirectoryHashing(const TDirectoryHashingOptions& options, TStringGrid& grid,
                                             TDirectoryHashingView& view) {
    TDirectoryHashingOutcome outcome;
    const TPrefixedFolder prefixed = PrefixFolder(options.Folder);
    outcome.RunFolder = prefixed.Folder;
    const std::string folder = prefixed.Prefix + prefixed.Folder;
    grid.SetRowCount(1);

    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(folder, outcome.FolderError);
    if (facts && facts->Kind != platform::TFileKind::Directory)
        outcome.FolderError = std::make_error_code(std::errc::not_a_directory);
    if (outcome.FolderError)
        return outcome;
    outcome.FolderValid = true;

    std::string refused;
    TCountedFiles counted;
    if (Counts(options)) {
        view.CountingStarted();
        counted = CountFiles(folder, options, view, outcome.StoppedCounting, refused);
    }
    if (!refused.empty()) {
        outcome.RefusedFile = RemoveLongPathOverrideChars(refused, prefixed.Prefix);
        return outcome;
    }
    if (outcome.StoppedCounting) {
        outcome.Stopped = true;
        return outcome;
    }
    TDirectoryHashingProgress& progress = outcome.Progress;
    progress.TotalFilesFound = static_cast<int>(counted.Size());
    if (options.KeepRows)
        grid.SetRowCount(progress.TotalFilesFound + 1);
    view.Counted(progress);

    TFileSearcher search;
    search.FileAttribute = faAnyFile;
    search.DirectoryAttribute = options.HiddenFolders ? faAnyFile : faDirectory;
    search.MaskSeparator = ';';
    // What a listing tells of a file's kind is all the walk needs; its digest looks at the rest.
    search.DescribeEntries = false;
    TRowWriter rows(prefixed.Prefix, counted, options, grid, view, progress);
    search.OnFileFound = [&](TFileIterator&) { rows.FileFound(search); };
    search.OnDirectoryError = [&](TFileIterator&) { rows.FolderNotListed(search); };
    // The type masks are matched as each file is found, so that the walk sees every file counted.
    search.Search(folder, std::string(), !options.IgnoreSubdirectories);
    rows.Finish();
    outcome.Stopped = rows.Stopped();
    if (!outcome.Stopped)
        rows.FilesGone();
    return outcome;
}

std::string RowsFolderOf(const std::string& folder) {
    const TPrefixedFolder prefixed = PrefixFolder(folder);
    return RemoveLongPathOverrideChars(SearchStartFolder(prefixed.Prefix + prefixed.Folder), prefixed.Prefix);
}

int EmptyRowsAfter(const TDirectoryHashingProgress& progress) {
    return std::max(0, progress.TotalFilesFound - (progress.FileCounter - 1));
}

std::string FailuresMessage(const TDirectoryHashingProgress& progress) {
    const int files = progress.FilesFailed, folders = progress.FoldersFailed;
    const std::string filesText = std::to_string(files) + (files == 1 ? " file" : " files") + " could not be digested";
    const std::string foldersText =
        std::to_string(folders) + (folders == 1 ? " folder" : " folders") + " could not be listed";
    const std::string why = files + folders == 1 ? "; the Hash Value column of its row says why."
                                                 : "; the Hash Value column of each row says why.";
    if (folders == 0)
        return files == 0 ? std::string() : filesText + why;
    return (files == 0 ? foldersText : filesText + " and " + foldersText) + why;
}

} // namespace pondmark
