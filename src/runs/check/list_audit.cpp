#include "runs/check/list_audit.h"

#include <array>
#include <memory>
#include <optional>

#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "platform/file_errors.h"
#include "runs/work/ordered_work.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

// A digest as the audit pairs files by it: the algorithm and the digest, upper case. Every empty
// file has one key, the empty text, whichever way its line says so.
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
    return static_cast<char>('0' + index) + std::string(upperCaseDigest);
}

// A file found that no list names, while its digests are made.
struct TFound {
    std::string Name;
    // The key of the first of its digests that a list holds; none when no list holds one.
    std::optional<std::string> Key;
};

} // namespace

void TListAudit::Checked(const TCheckedFile& file) {
    if (file.File.Known())
        listed_.insert(file.File);
    if (file.Verdict != TCheckedFile::Matched && file.Verdict != TCheckedFile::Gone)
        return;
    const std::string key = DigestKey(file.Listed.Algorithm, file.Listed.Digest);
    if (file.Listed.Algorithm && !key.empty())
        algorithms_[static_cast<std::size_t>(*file.Listed.Algorithm)] = true;
    TListedAlike& alike = alike_[key];
    if (file.Verdict == TCheckedFile::Gone) {
        alike.Gone.push_back(gone_.size());
        gone_.push_back({file.Listed.Name});
    } else if (alike.InPlace.empty()) {
        alike.InPlace = file.Listed.Name;
    }
}

void TListAudit::ListRead(const platform::FileIdentity& list) {
    if (list.Known())
        listed_.insert(list);
}

std::optional<std::string> TListAudit::ListedKeyOf(const platform::TFileLocation& file, std::uint64_t bytes,
                                                   const TStopFlag& stop) const {
    // An empty file has the key of every empty file, whatever the algorithm.
    if (bytes == 0)
        return alike_.contains(std::string()) ? std::optional(std::string()) : std::nullopt;
    for (std::size_t i = 0; i < kHashAlgorithms.size(); ++i) {
        if (!algorithms_[i])
            continue;
        std::string key =
            DigestKey(kHashAlgorithms[i], UpperCaseAscii(FileDigest(file, kHashAlgorithms[i], &stop).Text));
        if (alike_.contains(key))
            return key;
    }
    return std::nullopt;
}

TAuditCounts TListAudit::Walk(const std::string& root, int jobs, const std::function<void(const TAuditedFile&)>& told) {
    TAuditCounts counts;
    const std::string start = SearchStartFolder(root);
    TWorkShape shape;
    shape.Threads = jobs > 0 ? jobs : AutomaticThreads();
    TOrderedWork work(shape);
    const TOrderedWork::TWaiting waiting = [](const std::string&) {};

    // Each file found is told in walk order, once digested.
    const auto found = [&](TFound& file, std::exception_ptr error) {
        TAuditedFile audited{TAuditedFile::New, std::move(file.Name), {}, {}};
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const std::exception& unreadable) {
            audited.Why = unreadable.what();
            ++counts.Failed;
        }
        TListedAlike* alike = file.Key ? &alike_.at(*file.Key) : nullptr;
        if (alike && !alike->Gone.empty()) {
            TGoneFile& gone = gone_[alike->Gone.front()];
            alike->Gone.pop_front();
            gone.Moved = true;
            audited.Verdict = TAuditedFile::Moved;
            audited.Listed = gone.Name;
            ++counts.Moved;
        } else {
            if (alike && !alike->InPlace.empty()) {
                audited.Verdict = TAuditedFile::Copy;
                audited.Listed = alike->InPlace;
            }
            ++counts.New;
        }
        told(audited);
        return true;
    };

    TFileSearcher search;
    search.FileAttribute = faAnyFile;
    search.DirectoryAttribute = faAnyFile;
    // A link leads out of the tree as easily as into it: the audit takes the tree's own files.
    search.FollowLinks = false;
    search.OnFileFound = [&](TFileIterator& file) {
        if (file.Kind() != platform::TFileKind::Regular || listed_.contains(file.Identity()))
            return;
        const auto entry = std::make_shared<TFound>(TFound{file.FullName().substr(start.size()), std::nullopt});
        const auto bytes = static_cast<std::uint64_t>(std::max<std::int64_t>(file.Size(), 0));
        TWorkItem item;
        item.Name = file.FullName();
        item.Device = file.Identity().Device;
        item.Bytes = bytes;
        item.Work = [this, entry, location = file.Location(false), bytes](const TStopFlag& stop) {
            entry->Key = ListedKeyOf(location, bytes, stop);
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
                ++counts.Failed;
                told(failed);
                return true;
            },
            waiting);
    };
    search.Search(root, std::string(), true);
    work.Finish(waiting);

    for (const TGoneFile& gone : gone_) {
        if (gone.Moved)
            continue;
        ++counts.Missing;
        told({TAuditedFile::Missing, gone.Name, {}, {}});
    }
    return counts;
}

} // namespace pondmark
