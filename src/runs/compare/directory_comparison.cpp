#include "runs/compare/directory_comparison.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "format/digest_text.h"
#include "format/long_path.h"
#include "platform/file_errors.h"
#include "runs/compare/compared_files.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

constexpr std::string_view kNotChosen = "...";

// One folder of the comparison: its files, then their digests.
struct TSide {
    TSide(TComparedSide which, std::string name) : Which(which), Name(std::move(name)) {}

    TComparedSide Which;
    std::string Name; // "A" or "B"
    std::string Prefix;
    std::string Folder;
    TComparedFiles Files;
    int Compared = 0; // the files digested; those skipped unread are no part of the comparison
    // The files listed that must not be hashed, by full name.
    std::vector<std::string> Refused;

    std::string Shown(const std::string& fullName) const { return RemoveLongPathOverrideChars(fullName, Prefix); }
};

// Every file below the folder, hidden folders entered, sorted by full name without regard to
// case. A folder that cannot be listed ends the comparison: a tree not read whole has no verdict.
void ListFiles(TSide& side, const std::vector<platform::FileIdentity>& notToHash) {
    TFileSearcher search;
    search.DirectoryAttribute = faDirectory | faHidden;
    search.OnFileFound = [&](TFileIterator& found) {
        if (std::find(notToHash.begin(), notToHash.end(), found.Identity()) != notToHash.end())
            side.Refused.push_back(found.FullName());
        side.Files.Add(found);
    };
    search.OnDirectoryError = [&](TFileIterator& failed) {
        throw ListErrorOf(side.Shown(failed.Path()), failed.ListingError());
    };
    search.Search(side.Prefix + side.Folder, "*", true);
    side.Files.FinishListing();
}

// The kind of a file the walk leaves unread: as listed, or as found once open when another took
// its place; none for a file digested. Any other failure ends the comparison.
std::optional<platform::TFileKind> SkippedKind(platform::TFileKind listed, const TDigestResult& result) {
    if (IsSkippedByWalks(listed))
        return listed;
    try {
        if (result.Error)
            std::rethrow_exception(result.Error);
    } catch (const ENotRegularFile& refused) {
        return refused.Kind;
    }
    return std::nullopt;
}

void SizeGrid(TStringGrid& grid, const TSide& side, bool keepRows) {
    grid.SetRowCount(keepRows ? static_cast<int>(side.Files.Size()) + 1 : 2);
}

// The row of each file in list order: its digest, or, for a file the walk leaves unread, its kind
// in its place; only digests take part in the verdict. Without `keepRows`, each row is made in
// row 1 and told, and the next takes its place.
void HashFiles(TSide& side, TStringGrid& grid, bool keepRows, TDirectoryComparisonView& view,
               TDigestPipeline& pipeline) {
    const TDigestPipeline::TWaiting waiting = [&](const std::string& head) { view.Waiting(head); };
    for (std::size_t i = 0; i < side.Files.Size(); ++i) {
        const platform::TFileKind kind = side.Files.Kind(i);
        std::optional<TDigestJob> job;
        if (!IsSkippedByWalks(kind)) {
            const std::uint64_t bytes = side.Files.Bytes(i);
            pipeline.WaitForRoom(bytes, waiting);
            job = TDigestJob{side.Files.Location(i), view.Algorithm(), side.Files.Device(i), bytes};
        }
        pipeline.Add(
            std::move(job),
            [&side, &grid, &view, keepRows, kind, i](TDigestResult& result) {
                const int number = static_cast<int>(i) + 1;
                const int row = keepRows ? number : 1;
                const std::optional<platform::TFileKind> skipped = SkippedKind(kind, result);
                grid.SetCell(kComparedRowNumber, row, std::to_string(number));
                grid.SetCell(kComparedName, row, side.Shown(side.Files.FullName(i)));
                grid.SetCell(kComparedHashValue, row,
                             UpperCaseAscii(skipped ? NotRegularFileText(*skipped) : result.Digest.Text));
                if (skipped) {
                    view.FileSkipped(side.Which, row, *skipped);
                    return true;
                }
                side.Files.SetDigest(i, result.Digest.Text);
                ++side.Compared;
                view.FileHashed(side.Which, row);
                return true;
            },
            waiting);
    }
    pipeline.Finish(waiting);
    side.Files.ForgetSizes();
    view.FolderHashed(side.Which, side.Compared);
}

// Runs of files with equal digests in an order ByDigest made.
template <typename Group>
void ForEachDigest(const TComparedFiles& files, const std::vector<std::uint32_t>& order, bool withoutCase,
                   Group group) {
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && files.CompareDigests(order[first], files, order[end], withoutCase) == 0)
            ++end;
        group(first, end);
        first = end;
    }
}

// As many files of every digest on both sides.
bool SameDigestCounts(const TSide& a, const TSide& b) {
    if (a.Compared != b.Compared)
        return false;
    const std::vector<std::uint32_t> orderA = a.Files.ByDigest(false), orderB = b.Files.ByDigest(false);
    for (std::size_t i = 0; i < orderA.size(); ++i)
        if (a.Files.CompareDigests(orderA[i], b.Files, orderB[i], false) != 0)
            return false;
    return true;
}

std::size_t DistinctDigests(const TSide& side) {
    std::size_t distinct = 0;
    ForEachDigest(side.Files, side.Files.ByDigest(false), false, [&](std::size_t, std::size_t) { ++distinct; });
    return distinct;
}

// The files of `other` whose digests equal the digest of `from`'s file, letters without regard to
// case; `heldOrder` is other's ByDigest(true).
struct TFileOfFrom {
    std::uint32_t File;
};

std::size_t HeldFiles(const TSide& from, std::uint32_t file, const TSide& other,
                      const std::vector<std::uint32_t>& heldOrder) {
    struct TLess {
        const TComparedFiles& From;
        const TComparedFiles& Other;
        bool operator()(std::uint32_t held, TFileOfFrom probe) const {
            return Other.CompareDigests(held, From, probe.File, true) < 0;
        }
        bool operator()(TFileOfFrom probe, std::uint32_t held) const {
            return From.CompareDigests(probe.File, Other, held, true) < 0;
        }
    };
    const auto [low, high] =
        std::equal_range(heldOrder.begin(), heldOrder.end(), TFileOfFrom{file}, TLess{from.Files, other.Files});
    return static_cast<std::size_t>(high - low);
}

// The ending of a line naming a file that one side holds beyond the other side's number of
// copies of its digest. Without these lines, X Y against X Y Y would be a mis-match that names
// no file.
constexpr std::string_view kSurplusCopy = " is a surplus copy: the other directory holds fewer files with this hash";

// The digests of `from` that `other` does not hold, in their order, each with the first file of
// `from` in the order of its name, ":", digest, ":" that has it; then, where `other` holds m files
// of a digest and `from` more, the files of `from` beyond its first m in the grid, the order in
// which the user finds them.
void ReportOneSide(const TSide& from, const TSide& other, const std::string& ending, std::vector<std::string>& report) {
    const std::vector<std::uint32_t> heldOrder = other.Files.ByDigest(true);
    const std::vector<std::uint32_t> exact = from.Files.ByDigest(false);
    ForEachDigest(from.Files, exact, false, [&](std::size_t first, std::size_t end) {
        if (HeldFiles(from, exact[first], other, heldOrder) > 0)
            return;
        const std::string digest = from.Files.DigestText(exact[first]);
        std::string firstKey;
        std::uint32_t firstFile = exact[first];
        for (std::size_t i = first; i < end; ++i) {
            std::string key = from.Files.FullName(exact[i]) + ":" + digest + ":";
            if (i == first || key < firstKey) {
                firstKey = std::move(key);
                firstFile = exact[i];
            }
        }
        report.push_back(from.Shown(from.Files.FullName(firstFile)) + " " + digest + ending);
    });
    // Each file's place among the files of its digest, without regard to case, in grid order.
    const std::vector<std::uint32_t> withoutCase = from.Files.ByDigest(true);
    std::vector<std::uint32_t> groupOf(from.Files.Size());
    std::vector<std::size_t> heldOfGroup;
    ForEachDigest(from.Files, withoutCase, true, [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            groupOf[withoutCase[i]] = static_cast<std::uint32_t>(heldOfGroup.size());
        heldOfGroup.push_back(HeldFiles(from, withoutCase[first], other, heldOrder));
    });
    std::vector<std::size_t> met(heldOfGroup.size());
    for (std::size_t file = 0; file < from.Files.Size(); ++file) {
        if (!from.Files.HasDigest(file))
            continue;
        const std::uint32_t group = groupOf[file];
        if (heldOfGroup[group] > 0 && ++met[group] > heldOfGroup[group])
            report.push_back(from.Shown(from.Files.FullName(file)) + " " + from.Files.DigestText(file) +
                             std::string(kSurplusCopy));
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
        outcome.Message = "Dir A and Dir B contain " + std::to_string(DistinctDigests(b)) + " identical files";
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

// The first refused file in the side's sorted order.
std::string RefusedFileOf(const TSide& side) {
    for (std::size_t i = 0; i < side.Files.Size() && !side.Refused.empty(); ++i) {
        const std::string name = side.Files.FullName(i);
        if (std::find(side.Refused.begin(), side.Refused.end(), name) != side.Refused.end())
            return side.Shown(name);
    }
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
                                                   TDirectoryComparisonView& view, const TDigestWork& work,
                                                   bool keepRows) {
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
    ListFiles(a, filesNotToHash);
    SizeGrid(gridA, a, keepRows);
    view.FolderListed(TComparedSide::A);
    view.FilesListed(TComparedSide::A, static_cast<int>(a.Files.Size()));
    const std::string countingB = "Counting and examining files in " + b.Folder + " ...please wait";
    // Both trees are listed before anything is hashed, so that a refused file costs no hashing.
    ListFiles(b, filesNotToHash);
    outcome.RefusedFile = RefusedFileOf(a);
    if (outcome.RefusedFile.empty())
        outcome.RefusedFile = RefusedFileOf(b);
    if (!outcome.RefusedFile.empty())
        return outcome;
    view.Status("Examining files in " + a.Folder + " ...please wait");
    TDigestPipeline pipeline(work);
    HashFiles(a, gridA, keepRows, view, pipeline);
    outcome.FilesA = a.Compared;

    view.Status(countingB);
    SizeGrid(gridB, b, keepRows);
    view.FolderListed(TComparedSide::B);
    view.FilesListed(TComparedSide::B, static_cast<int>(b.Files.Size()));
    view.Status(countingB);
    HashFiles(b, gridB, keepRows, view, pipeline);
    outcome.FilesB = b.Compared;

    view.Status("Comparing files in " + a.Folder + " against files in " + b.Folder + " ...please wait");
    outcome.FileCountDifference = std::to_string(std::abs(outcome.FilesA - outcome.FilesB));
    const bool sameCount = outcome.FilesA == outcome.FilesB;
    // Equal counts and equal sets of digests still hide a file changed into the content of another
    // (X X Y against X Y Y): only as many files of every digest on both sides is a match.
    if (SameDigestCounts(a, b)) {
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
