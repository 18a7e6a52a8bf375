#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "format/string_grid.h"
#include "hash/hash_algorithm.h"
#include "hash/hash_algorithms.h"
#include "platform/file_facts.h"
#include "platform/file_identity.h"
#include "runs/work/digest_pipeline.h"

namespace pondmark {

struct TDirectoryHashingOptions {
    std::string Folder; // as the user chose it
    bool IgnoreSubdirectories = false;
    bool HiddenFolders = false;
    bool UseTypeMasks = false;
    std::string TypeMasks;
    // Files that must not be among the run's files (the reports it is to write): when the count
    // finds one, nothing is hashed.
    std::vector<platform::FileIdentity> FilesNotToHash;
    TDigestWork Work;
    // Digested beside the view's algorithm from the same read of each file; the view is told
    // their digests through FileDigests.
    THashAlgorithms FurtherAlgorithms;
    // Between the units and the decimals of the grid's sizes: the user's locale's.
    std::string DecimalSeparator = ".";
    // Whether the grid keeps every row. Without, each row is made in row 1 and told, and the
    // next row takes its place: the grid holds the title row and the row last told, whose Row #
    // cell still gives its number.
    bool KeepRows = true;
    // Whether the files are counted before they are hashed: the count sizes the grid and the
    // percentage, and finds the files that are gone before the walk reaches them. A run that
    // keeps no rows and shows no percentage can go without. With FilesNotToHash the files are
    // counted all the same: the count is what refuses them.
    bool CountFirst = true;
};

struct TDirectoryHashingProgress {
    int FileCounter = 1;                // the grid row of the next file hashed
    int TotalFilesFound = 0;            // the count before hashing
    std::uint64_t TotalBytesHashed = 0; // the bytes digested
    int FilesDigested = 0;
    int FilesFailed = 0;   // could not be read, or were counted and then gone
    int FoldersFailed = 0; // could not be listed
    int FilesSkipped = 0;  // pipes, sockets and devices, which a walk never reads (IsSkippedByWalks)

    bool HasFailures() const { return FilesFailed > 0 || FoldersFailed > 0; }
    // FileCounter × 100 / TotalFilesFound, rounded down, with "%".
    std::string PercentageText() const;
};

// What the run tells the page, or the terminal, and asks of it, in the order of the run.
class TDirectoryHashingView {
public:
    virtual ~TDirectoryHashingView() = default;

    // The folder exists; counting starts. Neither this nor Counting is told without a count.
    virtual void CountingStarted() = 0;
    // The count has found `files` files so far; told for each file it finds. A stop requested
    // meanwhile ends the run before a row is made.
    virtual void Counting(int files) = 0;
    // The grid has a row for each file counted.
    virtual void Counted(const TDirectoryHashingProgress& progress) = 0;
    // The algorithm in force now, for the next file handed to a digest.
    virtual HashAlgorithm Algorithm() = 0;
    // The run waits for the digest of `fullName`, the file of the next row; told again about
    // every TOrderedWork::kWaitSlice while it lasts.
    virtual void Waiting(const std::string& fullName) = 0;
    // Row `row` holds the file's digest, or the reason it has none. Rows come in walk order; when
    // the grid keeps no rows, each comes in row 1.
    virtual void FileHashed(int row, const TDirectoryHashingProgress& progress) = 0;
    // Told just before FileHashed of a file digested with FurtherAlgorithms: each of its digests,
    // the view's algorithm's among them, in item order. A run without them tells nothing here.
    virtual void FileDigests(int row, const std::vector<TAlgorithmDigest>& digests) {
        (void)row;
        (void)digests;
    }
    // In place of FileHashed, for a file the walk left unread: row `row` holds its kind, `kind`,
    // in place of a digest.
    virtual void FileSkipped(int row, platform::TFileKind kind, const TDirectoryHashingProgress& progress) = 0;
    // No more files are handed out; those whose digests have begun are finished and get their
    // rows, those handed out but not begun get none.
    virtual bool StopRequested() = 0;
};

struct TDirectoryHashingOutcome {
    bool FolderValid = false;
    std::error_code FolderError; // why the folder is not one, when it is not
    std::string RunFolder;       // the folder without the prefix, as the run used it
    // One of FilesNotToHash was among the files counted: its path. Nothing was hashed.
    std::string RefusedFile;
    bool Stopped = false;
    // Stopped while the files were counted: the grid has its title row alone.
    bool StoppedCounting = false;
    TDirectoryHashingProgress Progress;
};

// The FileS run from the chosen folder to the filled grid: the long-path prefix, the folder
// check, the count, a grid row per file counted, and each file's row in walk order, whatever
// order the digests, spread over the pipeline's threads, end in. A file that cannot be read, a
// folder that cannot be listed and a file that was counted but is gone by the time its folder
// is read each get a row that says why, and the run goes on. Pipes, sockets and devices, links
// to them included, get a row that says what they are, are never read and are no failure (see
// IsSkippedByWalks); one that takes a listed file's place before its digest is refused unread
// and skipped alike. A stop request leaves the files whose digests have not begun without rows;
// a digest ended by the stop flag leaves its file and every later one without rows.
TDirectoryHashingOutcome RunDirectoryHashing(const TDirectoryHashingOptions& options, TStringGrid& grid,
                                             TDirectoryHashingView& view);

// What every Path cell of a run of `folder` begins with: the folder made absolute, as the rows
// show it. A file's name relative to the folder is its Path and File Name less this.
std::string RowsFolderOf(const std::string& folder);

// The rows a run left empty: those of the files counted beyond the rows it filled, which the page's
// grid, sized to the count, keeps at its end.
int EmptyRowsAfter(const TDirectoryHashingProgress& progress);

// What the window says at the end of a run that could not digest everything; empty when all
// went well.
std::string FailuresMessage(const TDirectoryHashingProgress& progress);

} // namespace pondmark
