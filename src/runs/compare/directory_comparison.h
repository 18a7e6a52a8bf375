#pragma once

#include <string>
#include <vector>

#include "format/string_grid.h"
#include "hash/hash_algorithm.h"
#include "platform/file_facts.h"
#include "platform/file_identity.h"
#include "runs/work/digest_pipeline.h"

namespace pondmark {

enum class TComparedSide { A, B };

// The columns of the comparison grids, sgDirA and sgDirB.
enum TComparisonColumn : int { kComparedRowNumber = 0, kComparedName = 1, kComparedHashValue = 2 };

TStringGrid NewComparisonGrid(TComparedSide side);

// What the comparison tells the page, or the terminal, in the order of the run.
class TDirectoryComparisonView {
public:
    virtual ~TDirectoryComparisonView() = default;

    // The status line: what the run is doing.
    virtual void Status(const std::string& text) = 0;
    // The side's grid has a row for each file listed, or two rows when it keeps no rows.
    virtual void FolderListed(TComparedSide side) = 0;
    // Told after FolderListed: the side's `files` files are listed.
    virtual void FilesListed(TComparedSide side, int files) {
        (void)side;
        (void)files;
    }
    // The algorithm in force now, for the next file handed to a digest.
    virtual HashAlgorithm Algorithm() = 0;
    // The run waits for the digest of `fullName`, the file of the next row; told again about
    // every TOrderedWork::kWaitSlice while it lasts.
    virtual void Waiting(const std::string& fullName) = 0;
    // Row `row` of the side's grid holds the file's digest; rows come in order. When the grids
    // keep no rows, each comes in row 1, its Row # cell giving its number.
    virtual void FileHashed(TComparedSide side, int row) = 0;
    // In place of FileHashed, for a file the walk left unread: row `row` holds its kind, `kind`,
    // in place of a digest.
    virtual void FileSkipped(TComparedSide side, int row, platform::TFileKind kind) = 0;
    // Every file of the side is hashed; `files` were compared, those skipped left out.
    virtual void FolderHashed(TComparedSide side, int files) = 0;
};

struct TDirectoryComparisonOutcome {
    // Why the folders cannot be compared at all, one line each; empty when they can.
    std::vector<std::string> FolderProblems;
    // One of the files not to hash was among the files listed: its path. Nothing was hashed.
    std::string RefusedFile;
    // The files compared: digested, those skipped unread left out.
    int FilesA = 0;
    int FilesB = 0;
    std::string FileCountDifference;
    // The verdict: "MATCH!" or a mis-match text.
    std::string Verdict;
    bool Matches = false;
    // B's lines, then A's: the digests found on that side only, each with a file that has it, then
    // the files of that side beyond the other side's number of copies of their digest.
    std::vector<std::string> Report;
    // What the window tells in a message box at the end: the report, or how many files matched.
    std::string Message;
};

// The comparison of two folder trees by their numbers of files and by how many files carry each
// digest; names and folders play no part. A folder that is not chosen ("...") or is not a folder
// gives FolderProblems and no run. A file that cannot be read or a folder that cannot be listed
// ends the run with its error: no verdict is given for trees that were not read whole. Pipes,
// sockets and devices, links to them included, are never read (see IsSkippedByWalks): their rows
// show their kinds, and they take no part in the counts or the verdict. The digests are spread
// over `work`'s threads; each side's rows still come in their order. Without `keepRows`, each
// grid holds its title row and the row last told, for a run whose rows go elsewhere as they come:
// the run itself keeps a few tens of bytes a file.
TDirectoryComparisonOutcome RunDirectoryComparison(const std::string& folderA, const std::string& folderB,
                                                   const std::vector<platform::FileIdentity>& filesNotToHash,
                                                   TStringGrid& gridA, TStringGrid& gridB,
                                                   TDirectoryComparisonView& view, const TDigestWork& work = {},
                                                   bool keepRows = true);

} // namespace pondmark
