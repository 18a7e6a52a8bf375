#include "runs/compare/directory_comparison.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "format/ascii_case.h"
#include "format/digest_text.h"
#include "format/long_path.h"
#include "platform/file_errors.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

constexpr std::string_view kNotChosen = "...";

struct TListedFile {
    std::string FullName; // long-path prefix included
    platform::TFileLocation Location;
    platform::TFileKind Kind;
    platform::FileIdentity Identity;
    std::uint64_t Bytes; // as listed
};

// A path list entry: a file and its digest. The list is kept in the grid's order; its sorted
// order, that of "name:digest:", is found when the report needs it.
struct TPathEntry {
    std::string FullName;
    std::string Digest;
    std::string Key() const { return FullName + ":" + Digest + ":"; }
};

bool LessWithoutCase(const std::string& a, const std::string& b) {
    const auto lower = [](char c) { return static_cast<unsigned char>(LowerAscii(c)); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return lower(x) < lower(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return lower(x) < lower(y); });
    // Names that differ in case only keep one order, the bytes', so that every run lists alike.
    return less || (!greater && a < b);
}

// One folder of the comparison: its files, then its digests.
struct TSide {
    TSide(TComparedSide which, std::string name) : Which(which), Name(std::move(name)) {}

    TComparedSide Which;
    std::string Name; // "A" or "B"
    std::string Prefix;
    std::string Folder;
    std::vector<TListedFile> Files;
    int Compared = 0; // the files digested; those skipped unread are no part of the comparison
    // Each digest found, with the number of files that carry it.
    std::map<std::string, int> Digests;
    std::vector<TPathEntry> Paths;

    std::string Shown(const std::string& fullName) const { return RemoveLongPathOverrideChars(fullName, Prefix); }
};

// Every file below the folder, hidden folders entered, sorted by full name without regard to
// case. A folder that cannot be listed ends the comparison: a tree not read whole has no verdict.
std::vector<TListedFile> ListFiles(const TSide& side) {
    std::vector<TListedFile> files;
    TFileSearcher search;
    search.DirectoryAttribute = faDirectory | faHidden;
    search.OnFileFound = [&](TFileIterator& found) {
        files.push_back({found.FullName(), found.Location(), found.Kind(), found.Identity(),
                         static_cast<std::uint64_t>(std::max<std::int64_t>(found.Size(), 0))});
    };
    search.OnDirectoryError = [&](TFileIterator& failed) {
        throw ListErrorOf(side.Shown(failed.Path()), failed.ListingError());
    };
    search.Search(side.Prefix + side.Folder, "*", true);
    std::sort(files.begin(), files.end(),
              [](const TListedFile& a, const TListedFile& b) { return LessWithoutCase(a.FullName, b.FullName); });
    return files;
}

// The kind of a file the walk leaves unread: as listed, or as found once open when another took
// its place; none for a file digested. Any other failure ends the comparison.
std::optional<platform::TFileKind> SkippedKind(const TListedFile& file, const TDigestResult& result) {
    if (IsSkippedByWalks(file.Kind))
        return file.Kind;
    try {
        if (result.Error)
            std::rethrow_exception(result.Error);
    } catch (const ENotRegularFile& refused) {
        return refused.Kind;
    }
    return std::nullopt;
}

void SizeGrid(TStringGrid& grid, const TSide& side) {
    grid.SetRowCount(static_cast<int>(side.Files.size()) + 1);
}

// The row of each file in list order: its digest, or, for a file the walk leaves unread, its kind
// in its place; only digests take part in the verdict.
void HashFiles(TSide& side, TStringGrid& grid, TDirectoryComparisonView& view, TDigestPipeline& pipeline) {
    const TDigestPipeline::TWaiting waiting = [&](const std::string& head) { view.Waiting(head); };
    for (std::size_t i = 0; i < side.Files.size(); ++i) {
        const TListedFile& file = side.Files[i];
        std::optional<TDigestJob> job;
        if (!IsSkippedByWalks(file.Kind)) {
            pipeline.WaitForRoom(file.Bytes, waiting);
            job = TDigestJob{file.Location, view.Algorithm(), file.Identity.Device, file.Bytes};
        }
        pipeline.Add(
            std::move(job),
            [&side, &grid, &view, &file, row = static_cast<int>(i) + 1](TDigestResult& result) {
                const std::optional<platform::TFileKind> skipped = SkippedKind(file, result);
                grid.SetCell(kComparedRowNumber, row, std::to_string(row));
                grid.SetCell(kComparedName, row, side.Shown(file.FullName));
                grid.SetCell(kComparedHashValue, row,
                             UpperCaseAscii(skipped ? NotRegularFileText(*skipped) : result.Digest.Text));
                if (skipped) {
                    view.FileSkipped(side.Which, row, *skipped);
                    return true;
                }
                ++side.Digests[result.Digest.Text];
                ++side.Compared;
                side.Paths.push_back({file.FullName, result.Digest.Text});
                view.FileHashed(side.Which, row);
                return true;
            },
            waiting);
    }
    pipeline.Finish(waiting);
    view.FolderHashed(side.Which, side.Compared);
}

// The first file of the path list, in its sorted order, that carries `digest`.
const TPathEntry& FirstInPathList(const TSide& side, const std::string& digest) {
    const TPathEntry* first = nullptr;
    for (const TPathEntry& entry : side.Paths)
        if (entry.Digest == digest && (first == nullptr || entry.Key() < first->Key()))
            first = &entry;
    return *first;
}

// The ending of a line naming a file that one side holds beyond the other side's number of
// copies of its digest. Without these lines, X Y against X Y Y would be a mis-match that names
// no file.
constexpr std::string_view kSurplusCopy = " is a surplus copy: the other directory holds fewer files with this hash";

// The digests of `from` that `other` does not hold, each with the first file of `from` in the path
// list that has it; then, where `other` holds m files of a digest and `from` more, the files of
// `from` beyond its first m in the grid, the order in which the user finds them.
void ReportOneSide(const TSide& from, const TSide& other, const std::string& ending, std::vector<std::string>& report) {
    std::map<std::string, int> held;
    for (const auto& [digest, files] : other.Digests)
        held[UpperCaseAscii(digest)] += files;
    const auto heldFiles = [&held](const std::string& digest) {
        const auto found = held.find(UpperCaseAscii(digest));
        return found == held.end() ? 0 : found->second;
    };
    for (const auto& [digest, files] : from.Digests)
        if (heldFiles(digest) == 0)
            report.push_back(from.Shown(FirstInPathList(from, digest).FullName) + " " + digest + ending);
    std::map<std::string, int> met;
    for (const TPathEntry& entry : from.Paths) {
        const int heldOfIt = heldFiles(entry.Digest);
        if (heldOfIt > 0 && ++met[UpperCaseAscii(entry.Digest)] > heldOfIt)
            report.push_back(from.Shown(entry.FullName) + " " + entry.Digest + std::string(kSurplusCopy));
    }
}

// Each side's digests that the other does not hold, and its files beyond the other's number of
// copies of a digest: B's side first, then A's.
void Report(const TSide& a, const TSide& b, bool sameCount, TDirectoryComparisonOutcome& outcome,
            TDirectoryComparisonView& view) {
    const std::string ending = sameCount ? " is a hash mismatch" : " is NOT in both directories";
    view.Status("Checking files in " + b.Folder + " against those in " + a.Folder);
    ReportOneSide(b, a, ending, outcome.Report);
    view.Status("Checking files in " + a.Folder + " against those in " + b.Folder);
    ReportOneSide(a, b, ending, outcome.Report);
    // Only digests that differ in their letters' case alone leave nothing to name.
    if (outcome.Report.empty()) {
        outcome.Message = "Dir A and Dir B contain " + std::to_string(b.Digests.size()) + " identical files";
        return;
    }
    view.Status(sameCount ? "There is a hash mis-match between the two directories."
                          : "There is a mis-match between the two directories.");
    for (const std::string& line : outcome.Report)
        outcome.Message += (outcome.Message.empty() ? "" : "\n") + line;
}

// Why a folder cannot be compared; nothing when it can.
std::string FolderProblem(const TSide& side, const std::string& caption) {
    if (caption == kNotChosen || caption.empty())
        return "Directory " + side.Name + " is not chosen: choose it with \"Select Directory " + side.Name + "\"";
    std::error_code why;
    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(side.Prefix + side.Folder, why);
    if (facts && facts->Kind != platform::TFileKind::Directory)
        why = std::make_error_code(std::errc::not_a_directory);
    if (!why)
        return {};
    return "Directory " + side.Name + " \"" + caption + "\" cannot be compared: " + why.message();
}

std::string RefusedFileOf(const TSide& side, const std::vector<platform::FileIdentity>& refused) {
    for (const TListedFile& file : side.Files)
        if (std::find(refused.begin(), refused.end(), file.Identity) != refused.end())
            return side.Shown(file.FullName);
    return {};
}

} // namespace

TStringGrid NewComparisonGrid(TComparedSide side) {
    const std::string dir = side == TComparedSide::A ? "(Dir A)" : "(Dir B)";
    return TStringGrid({{"File Path and Name " + dir}, {"Hash Value"}});
}

TDirectoryComparisonOutcome RunDirectoryComparison(const std::string& folderA, const std::string& folderB,
                                                   const std::vector<platform::FileIdentity>& filesNotToHash,
                                                   TStringGrid& gridA, TStringGrid& gridB,
                                                   TDirectoryComparisonView& view, const TDigestWork& work) {
    TDirectoryComparisonOutcome outcome;
    TSide a{TComparedSide::A, "A"}, b{TComparedSide::B, "B"};
    for (auto [side, caption] : {std::pair<TSide*, const std::string*>{&a, &folderA}, {&b, &folderB}}) {
        TPrefixedFolder prefixed = PrefixFolder(*caption);
        side->Prefix = prefixed.Prefix;
        side->Folder = prefixed.Folder;
        if (std::string problem = FolderProblem(*side, *caption); !problem.empty())
            outcome.FolderProblems.push_back(std::move(problem));
    }
    gridA.SetRowCount(1);
    gridB.SetRowCount(1);
    if (!outcome.FolderProblems.empty())
        return outcome;

    view.Status("Counting files in " + a.Folder + " ...please wait");
    a.Files = ListFiles(a);
    SizeGrid(gridA, a);
    view.FolderListed(TComparedSide::A);
    const std::string countingB = "Counting and examining files in " + b.Folder + " ...please wait";
    // Both trees are listed before anything is hashed, so that a refused file costs no hashing.
    b.Files = ListFiles(b);
    outcome.RefusedFile = RefusedFileOf(a, filesNotToHash);
    if (outcome.RefusedFile.empty())
        outcome.RefusedFile = RefusedFileOf(b, filesNotToHash);
    if (!outcome.RefusedFile.empty())
        return outcome;
    view.Status("Examining files in " + a.Folder + " ...please wait");
    TDigestPipeline pipeline(work);
    HashFiles(a, gridA, view, pipeline);
    outcome.FilesA = a.Compared;

    view.Status(countingB);
    SizeGrid(gridB, b);
    view.FolderListed(TComparedSide::B);
    view.Status(countingB);
    HashFiles(b, gridB, view, pipeline);
    outcome.FilesB = b.Compared;

    view.Status("Comparing files in " + a.Folder + " against files in " + b.Folder + " ...please wait");
    outcome.FileCountDifference = std::to_string(std::abs(outcome.FilesA - outcome.FilesB));
    const bool sameCount = outcome.FilesA == outcome.FilesB;
    // Equal counts and equal sets of digests still hide a file changed into the content of another
    // (X X Y against X Y Y): only as many files of every digest on both sides is a match.
    if (a.Digests == b.Digests) {
        view.Status("Finished examining files. " + a.Folder + " matches " + b.Folder);
        outcome.Verdict = "MATCH!";
        outcome.Matches = true;
        return outcome;
    }
    if (sameCount) {
        view.Status(a.Folder + " does not match match " + b.Folder);
        outcome.Verdict = "MIS-MATCH! File count is the same, but hashes differ.";
    } else {
        outcome.Verdict = "MIS-MATCH! File counts are different.";
    }
    Report(a, b, sameCount, outcome, view);
    return outcome;
}

} // namespace pondmark
