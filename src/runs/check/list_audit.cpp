#include "runs/check/list_audit.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <tuple>

#include "format/digest_text.h"
#include "hash/digest_hex.h"
#include "hash/file_digest.h"
#include "platform/file_errors.h"
#include "runs/work/ordered_work.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

// The algorithm, then the digest as bytes; as its text where it is no upper-case hex of whole
// bytes (what the line of a file gone says is not checked), which the algorithm's byte tells.
std::string PackedDigest(std::size_t algorithm, std::string_view upperCaseDigest) {
    if (!upperCaseDigest.empty() && !IsDigestHex(upperCaseDigest, true))
        return static_cast<char>(2 * algorithm + 1) + std::string(upperCaseDigest);
    std::string packed(1 + upperCaseDigest.size() / 2, static_cast<char>(2 * algorithm));
    DigestHexToBytes(upperCaseDigest, true, packed.data() + 1);
    return packed;
}

// A digest as the audit pairs files by it: the algorithm and the digest. Every empty file has one
// key, the empty one, whichever way its line says so.
std::string DigestKey(std::optional<HashAlgorithm> algorithm, std::string_view upperCaseDigest) {
    static const std::array<std::string, 4> emptyInput = {
        UpperCaseAscii(DigestOfBytesHex("", HashAlgorithm::MD5)),
        UpperCaseAscii(DigestOfBytesHex("", HashAlgorithm::SHA1)),
        UpperCaseAscii(DigestOfBytesHex("", HashAlgorithm::SHA256)),
        UpperCaseAscii(DigestOfBytesHex("", HashAlgorithm::SHA512)),
    };
    const auto index = algorithm ? static_cast<std::size_t>(*algorithm) : 0;
    if (!algorithm || upperCaseDigest.empty() || upperCaseDigest == UpperCaseAscii(kZeroByteFileDigest) ||
        upperCaseDigest == emptyInput[index])
        return {};
    return PackedDigest(index, upperCaseDigest);
}

// A file found that no list names, while its digests are made.
struct TFound {
    std::string Name;
    // The files listed with the first of its digests that a list holds; none when no list holds one.
    std::optional<TListedAlike::TGroup> Alike;
};

} // namespace

void TListAudit::Checked(const TCheckedFile& file) {
    if (file.File.Known())
        listed_.push_back(file.File);
    if (file.Verdict != TCheckedFile::Matched && file.Verdict != TCheckedFile::Gone)
        return;
    const std::string key = DigestKey(file.Listed.Algorithm, file.Listed.Digest);
    if (file.Listed.Algorithm && !key.empty())
        algorithms_[static_cast<std::size_t>(*file.Listed.Algorithm)] = true;
    alike_.Add(key, file.Listed.Name, file.Verdict == TCheckedFile::Gone);
}

void TListAudit::ListRead(const platform::FileIdentity& list) {
    if (list.Known())
        listed_.push_back(list);
}

std::optional<TListedAlike::TGroup> TListAudit::ListedGroupOf(const platform::TFileLocation& file, std::uint64_t bytes,
                                                              const TStopFlag& stop) const {
    // An empty file has the key of every empty file, whatever the algorithm.
    if (bytes == 0)
        return alike_.Find({});
    for (std::size_t i = 0; i < kHashAlgorithms.size(); ++i) {
        if (!algorithms_[i])
            continue;
        const std::string key =
            DigestKey(kHashAlgorithms[i], UpperCaseAscii(FileDigest(file, kHashAlgorithms[i], &stop).Text));
        if (std::optional<TListedAlike::TGroup> group = alike_.Find(key))
            return group;
    }
    return std::nullopt;
}

TAuditCounts TListAudit::Walk(const std::string& root, int jobs, const std::function<void(const TAuditedFile&)>& told,
                              TStopFlag* stopFlag) {
    TAuditCounts counts;
    alike_.Seal();
    const auto byIdentity = [](const platform::FileIdentity& a, const platform::FileIdentity& b) {
        return std::tie(a.Device, a.Inode) < std::tie(b.Device, b.Inode);
    };
    std::sort(listed_.begin(), listed_.end(), byIdentity);
    listed_.erase(std::unique(listed_.begin(), listed_.end()), listed_.end());
    const std::string start = SearchStartFolder(root);
    TWorkShape shape;
    shape.Threads = jobs > 0 ? jobs : AutomaticThreads();
    shape.Stop = stopFlag;
    TOrderedWork work(shape);
    const TOrderedWork::TWaiting waiting = [](const std::string&) {};
    const auto stopped = [stopFlag] { return stopFlag != nullptr && *stopFlag; };

    // Each file found is told in walk order, once digested.
    const auto found = [&](TFound& file, std::exception_ptr error) {
        // A digest a stop cut short is not told as unreadable.
        if (stopped())
            return false;
        TAuditedFile audited{TAuditedFile::New, std::move(file.Name), {}, {}};
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const std::exception& unreadable) {
            audited.Why = unreadable.what();
            ++counts.Failed;
        }
        std::optional<std::string> listed = file.Alike ? alike_.PairGone(*file.Alike) : std::nullopt;
        if (listed) {
            audited.Verdict = TAuditedFile::Moved;
            ++counts.Moved;
        } else {
            listed = file.Alike ? alike_.InPlace(*file.Alike) : std::nullopt;
            if (listed)
                audited.Verdict = TAuditedFile::Copy;
            ++counts.New;
        }
        audited.Listed = std::move(listed).value_or(std::string());
        told(audited);
        return true;
    };

    TFileSearcher search;
    search.FileAttribute = faAnyFile;
    search.DirectoryAttribute = faAnyFile;
    // A link leads out of the tree as easily as into it: the audit takes the tree's own files.
    search.FollowLinks = false;
    search.OnFileFound = [&](TFileIterator& file) {
        if (stopped()) {
            search.Stop();
            return;
        }
        if (file.Kind() != platform::TFileKind::Regular ||
            std::binary_search(listed_.begin(), listed_.end(), file.Identity(), byIdentity))
            return;
        const auto entry = std::make_shared<TFound>(TFound{file.FullName().substr(start.size()), std::nullopt});
        const auto bytes = static_cast<std::uint64_t>(std::max<std::int64_t>(file.Size(), 0));
        TWorkItem item;
        item.Name = file.FullName();
        item.Device = file.Identity().Device;
        item.Bytes = bytes;
        item.Work = [this, entry, location = file.Location(false), bytes](const TStopFlag& stop) {
            entry->Alike = ListedGroupOf(location, bytes, stop);
            return std::uint64_t{0};
        };
        work.Add(
            std::move(item), [&found, entry](std::exception_ptr error) { return found(*entry, error); }, waiting);
    };
    search.OnDirectoryError = [&](TFileIterator& folder) {
        TAuditedFile failed{
            TAuditedFile::FolderNotListed, folder.Path(), {}, ListErrorOf(folder.Path(), folder.ListingError()).what()};
        work.Add(
            std::nullopt,
            [&, failed = std::move(failed)](std::exception_ptr) {
                if (stopped())
                    return false;
                ++counts.Failed;
                told(failed);
                return true;
            },
            waiting);
    };
    search.Search(root, std::string(), true);
    work.Finish(waiting);
    counts.Stopped = stopped();
    if (counts.Stopped)
        return counts;

    alike_.ForEachUnpaired([&](const std::string& name) {
        ++counts.Missing;
        told({TAuditedFile::Missing, name, {}, {}});
    });
    return counts;
}

} // namespace pondmark
