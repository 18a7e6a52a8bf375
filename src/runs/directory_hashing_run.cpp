/*
 * Hashes the files of a folder into a grid, one row per file, on the calling thread.
 * RunDirectoryHashing checks the folder, counts its files to size the grid, then searches again
 * and passes each file found to THashFile, which asks the view for the digest and fills the row.
 * The grid, the view and the progress are shared by reference, and the progress lives in the
 * outcome, so a stopped run still returns its counts.
 */
#include "runs/directory_hashing_run.h"

#include <algorithm>
#include <exception>

#include "format/byte_size.h"
#include "format/digest_text.h"
#include "format/long_path.h"
#include "hash/stop_flag.h"
#include "runs/files_grid.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

std::string SizeText(std::int64_t size) {
    // A negative size is shown as 0 instead of wrapping to a huge unsigned number.
    const auto bytes = static_cast<std::uint64_t>(size < 0 ? 0 : size);
    return std::to_string(bytes) + " bytes (" + FormatByteSize(bytes) + ")";
}

// Counts before hashing, without the type masks, so that the grid has a row for every file.
int CountFiles(const std::string& folder, const TDirectoryHashingOptions& options) {
    const bool recursive = !options.IgnoreSubdirectories;
    return static_cast<int>(options.HiddenFolders ? FindAllFilesEnhanced(folder, "*", recursive).size()
                                                  : FindAllFiles(folder, "*", recursive).size());
}

// Handles one found file per call. It keeps only references, so what it is given must outlive the
// search.
class THashFile {
public:
    THashFile(const std::string& prefix, TStringGrid& grid, TDirectoryHashingView& view,
              TDirectoryHashingProgress& progress)
        : prefix_(prefix), grid_(grid), view_(view), progress_(progress) {}

    void operator()(TFileSearcher& search) {
        // Tested before HashingFile, so a file refused here needs no matching FileDone.
        if (view_.StopRequested()) {
            search.Stop();
            return;
        }
        const std::string fullName = search.FullName();
        view_.HashingFile(fullName);
        std::string hashValue;
        bool digested = false;
        try {
            hashValue = UpperCaseAscii(view_.Digest(fullName, search.Size()));
            digested = true;
        } catch (const EStopped&) {
            // A stop is no failure: the file gets no row and does not raise FilesFailed, but
            // FileDone still closes the HashingFile above.
            search.Stop();
            view_.FileDone();
            return;
        } catch (const std::exception& error) {
            // The error text takes the digest's place in the hash column; the row tag set below
            // tells the two apart.
            hashValue = error.what();
            ++progress_.FilesFailed;
        }
        // The counter doubles as the row index and goes up only after FileHashed, so during that
        // call it still equals the row just filled.
        const int row = progress_.FileCounter;
        // Files that appeared after the count get rows too, rather than being left out.
        if (row >= grid_.RowCount())
            grid_.SetRowCount(row + 1);
        grid_.SetCell(kFilesRowNumber, row, std::to_string(row));
        grid_.SetCell(kFilesFileName, row, search.FileName());
        grid_.SetCell(kFilesPath, row, RemoveLongPathOverrideChars(search.Path(), prefix_));
        grid_.SetCell(kFilesHashValue, row, std::move(hashValue));
        grid_.SetCell(kFilesSize, row, SizeText(search.Size()));
        grid_.SetRowTag(row, digested ? kRowDigested : kRowWithoutDigest);
        progress_.TotalBytesHashed += static_cast<std::uint64_t>(search.Size() < 0 ? 0 : search.Size());
        view_.FileHashed(row, progress_);
        ++progress_.FileCounter;
        view_.FileDone();
    }

private:
    const std::string& prefix_;
    TStringGrid& grid_;
    TDirectoryHashingView& view_;
    TDirectoryHashingProgress& progress_;
};

} // namespace

std::string TDirectoryHashingProgress::PercentageText() const {
    // Files that appeared after the count may push FileCounter past the total; the larger of the
    // two keeps the result at 100 or below. With 3 found, a counter of 1 gives 33% and a counter
    // of 4 gives 100%. The product is taken in 64 bits so that it cannot overflow an int.
    const std::int64_t total = std::max(TotalFilesFound, FileCounter);
    return std::to_string(total == 0 ? 100 : std::int64_t(FileCounter) * 100 / total) + "%";
}

TDirectoryHashingOutcome RunDirectoryHashing(const TDirectoryHashingOptions& options, TStringGrid& grid,
                                             TDirectoryHashingView& view) {
    TDirectoryHashingOutcome outcome;
    TPrefixedFolder prefixed = PrefixFolder(options.Folder);
    outcome.LongPathOverride = prefixed.Prefix;
    outcome.RunFolder = prefixed.Folder;
    const std::string folder = prefixed.Prefix + prefixed.Folder;
    // Cut down before the folder is checked, so a refused folder leaves no rows of an earlier run
    // below the first.
    grid.SetRowCount(1);

    const std::filesystem::file_status status = std::filesystem::status(folder, outcome.FolderError);
    if (!outcome.FolderError && !std::filesystem::is_directory(status))
        outcome.FolderError = std::make_error_code(std::errc::not_a_directory);
    if (outcome.FolderError)
        return outcome;
    outcome.FolderValid = true;

    view.CountingStarted();
    TDirectoryHashingProgress& progress = outcome.Progress;
    progress.TotalFilesFound = CountFiles(folder, options);
    grid.SetRowCount(progress.TotalFilesFound + 1);
    view.Counted(progress);

    TFileSearcher search;
    search.FileAttribute = faAnyFile;
    search.DirectoryAttribute = options.HiddenFolders ? faAnyFile : faDirectory;
    search.MaskSeparator = ';';
    THashFile hashFile(outcome.LongPathOverride, grid, view, progress);
    // The handler needs the searcher itself, to stop it, so the iterator it is passed goes unused.
    search.OnFileFound = [&](TFileIterator&) { hashFile(search); };
    search.Search(folder, options.UseTypeMasks ? options.TypeMasks : std::string(), !options.IgnoreSubdirectories);
    return outcome;
}

} // namespace pondmark
