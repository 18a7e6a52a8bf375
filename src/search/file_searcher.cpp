#include "search/file_searcher.h"

#include <algorithm>

#include "platform/directory_listing.h"
#include "platform/path_text.h"
#include "search/file_masks.h"
#include "search/listing_ahead.h"

namespace pondmark {
namespace {

using platform::kPathSeparator;

// The bits a filter holds entries back by: an entry that carries one of them is passed over
// unless the filter carries it too. Read-only and archive never hold an entry back.
constexpr unsigned kFilteringBits = faHidden | faSysFile | faVolumeId | faDirectory;

// No listing holds a volume label.
unsigned AttributesOf(const platform::DirectoryEntry& entry) {
    return (entry.IsDirectory() ? faDirectory : 0u) | (entry.IsHidden ? faHidden : 0u) |
           (entry.IsSystem ? faSysFile : 0u);
}

bool FilterAccepts(unsigned filter, const platform::DirectoryEntry& entry) {
    return (AttributesOf(entry) & kFilteringBits & ~filter) == 0;
}

// "." names the folder it stands in: without it the path names the same folder, and every name
// the walk makes of it reads as the folder's own ("files ." names /home/me/a, not /home/me/./a).
// Two separators at the start lead to a share or a device, whose names are left as they are.
std::string WithoutDotFolders(std::string folder) {
    const std::string dot{kPathSeparator, '.', kPathSeparator};
    const std::size_t from = folder.starts_with(std::string(2, kPathSeparator)) ? 2 : 0;
    for (std::size_t at; (at = folder.find(dot, from)) != std::string::npos;)
        folder.erase(at, 2);
    return folder;
}

} // namespace

// Absolute, ending in one separator ("/" stays "/").
std::string SearchStartFolder(const std::string& root) {
    std::string folder = root;
    while (folder.size() > 1 && folder.back() == kPathSeparator)
        folder.pop_back();
    folder = platform::AbsolutePath(folder);
    if (!folder.empty() && folder.back() != kPathSeparator)
        folder.push_back(kPathSeparator);
    return WithoutDotFolders(std::move(folder));
}

std::string TFileIterator::FullName() const {
    // Made once in its whole length: a walk makes one for each of a million files.
    std::string fullName;
    fullName.reserve(path_.size() + name_.size());
    fullName += path_;
    fullName += name_;
    return fullName;
}

platform::TFileLocation TFileIterator::Location(bool followLink) const {
    if (!folder_)
        return platform::TFileLocation(platform::PathOfText(FullName()), platform::TFileOrigin::Walked);
    // What the listing found is all a digest needs to know of a file, so it is not asked again;
    // a link to another file system, or anything but a file, is looked at afresh.
    std::optional<platform::TFileFacts> listed;
    if (kind_ == platform::TFileKind::Regular && onFoldersFileSystem_ && described_)
        listed = platform::TFileFacts{kind_, size_, identity_, modified_, folder_->OnPseudoFileSystem()};
    return platform::TFileLocation(folder_, name_, FullName(), listed, followLink);
}

class TFileSearcher::TWalk {
public:
    TWalk(TFileSearcher& searcher, const std::string& masks, bool recursive)
        : searcher_(searcher), masks_(masks, searcher.MaskSeparator), recursive_(recursive),
          ahead_({searcher.FollowLinks, searcher.DescribeEntries}) {}

    // Walks the root, open already, with the record's Path() set to it.
    void Root(const std::shared_ptr<const platform::TOpenFolder>& root) {
        insidePseudoFileSystem_ = root->OnPseudoFileSystem();
        branch_.assign(1, root->Identity());
        TFolderListing listing;
        listing.Folder = root;
        listing.Entries = root->List(searcher_.FollowLinks, listing.ListingError, searcher_.DescribeEntries);
        Folder(listing);
    }

private:
    // Walks the listing of the folder in the record's Path(), and below it when the walk is
    // recursive.
    void Folder(const TFolderListing& listing) {
        const std::shared_ptr<const platform::TOpenFolder>& folder = listing.Folder;
        const std::vector<platform::DirectoryEntry>& entries = listing.Entries;
        // What was listed before a failure is walked all the same: fewer files are missed so.
        if (listing.ListingError)
            searcher_.ReportListingError(listing.ListingError);
        for (const platform::DirectoryEntry& entry : entries) {
            if (searcher_.stopped_)
                return;
            if (!FilterAccepts(searcher_.FileAttribute, entry))
                continue;
            if (entry.IsDirectory()) {
                Describe(folder, entry);
                searcher_.DoDirectoryFound();
            } else if (masks_.Matches(entry.Name)) {
                Describe(folder, entry);
                searcher_.DoFileFound();
            }
        }
        if (!recursive_)
            return;
        std::vector<const platform::DirectoryEntry*> subfolders;
        for (const platform::DirectoryEntry& entry : entries)
            if (entry.IsDirectory() && FilterAccepts(searcher_.DirectoryAttribute, entry) &&
                !OnBranch(entry.Identity) && !(insidePseudoFileSystem_ && entry.IsLink))
                subfolders.push_back(&entry);
        // Asked for last to first, so that the first is listed first.
        std::vector<TListingAhead::TTicket> tickets(subfolders.size());
        const auto ask = [&](std::size_t first, std::size_t end) {
            for (std::size_t i = end; i-- > first;)
                tickets[i] = ahead_.Ask(folder, subfolders[i]->Name, insidePseudoFileSystem_);
        };
        ask(0, subfolders.size());
        for (std::size_t i = 0; i < subfolders.size(); ++i) {
            if (searcher_.stopped_)
                return;
            // Before the walk comes past the folders that were listed ahead, the next ones are
            // asked for again, so that their listings are made while it walks these: a walk that
            // lists a folder itself leaves the digests waiting meanwhile.
            const std::size_t soon = std::min(subfolders.size(), i + 1 + kAskedAgain);
            for (std::size_t j = i + 1; j < soon; ++j)
                if (ahead_.LeftToTheWalk(tickets[j])) {
                    ask(j, std::min(subfolders.size(), j + kAskedAgain));
                    break;
                }
            Subfolder(folder, *subfolders[i], ahead_.Take(tickets[i]));
        }
    }

    // The record of an entry of the folder being listed: Path() is that folder's.
    void Describe(const std::shared_ptr<const platform::TOpenFolder>& folder, const platform::DirectoryEntry& entry) {
        searcher_.name_ = entry.Name;
        searcher_.size_ = entry.Size;
        searcher_.kind_ = entry.Kind;
        searcher_.isLink_ = entry.IsLink;
        searcher_.identity_ = entry.Identity;
        searcher_.modified_ = entry.ModifiedNanoseconds;
        searcher_.onFoldersFileSystem_ = entry.Identity.Device == folder->Identity().Device;
        searcher_.described_ = entry.Described;
        searcher_.folder_ = folder;
    }

    // A link back to a folder being walked higher up would make the walk endless.
    bool OnBranch(const platform::FileIdentity& identity) const {
        return identity.Known() && std::find(branch_.begin(), branch_.end(), identity) != branch_.end();
    }

    // Enters the subfolder `entry` of `parent`, the folder in the record's Path(), opened and
    // listed.
    void Subfolder(const std::shared_ptr<const platform::TOpenFolder>& parent, const platform::DirectoryEntry& entry,
                   const TFolderListing& listing) {
        const std::shared_ptr<const platform::TOpenFolder>& folder = listing.Folder;
        // The kernel's own file systems are no data of the tree's: see the class comment.
        if (folder && folder->OnPseudoFileSystem() && !insidePseudoFileSystem_)
            return;
        Describe(parent, entry);
        searcher_.DoDirectoryEnter();
        if (searcher_.stopped_)
            return;
        std::string& path = searcher_.path_;
        const std::size_t parentLength = path.size();
        path += entry.Name;
        path += kPathSeparator;
        if (!folder) {
            searcher_.ReportListingError(listing.OpenError);
        } else if (!OnBranch(folder->Identity())) {
            branch_.push_back(folder->Identity());
            Folder(listing);
            branch_.pop_back();
        }
        path.resize(parentLength);
    }

    // Subfolders asked for again at once, when the walk comes past those listed ahead.
    static constexpr std::size_t kAskedAgain = 16;

    TFileSearcher& searcher_;
    const TFileMasks masks_;
    const bool recursive_;
    TListingAhead ahead_;
    bool insidePseudoFileSystem_ = false;
    // The folders from the root down to the one being listed.
    std::vector<platform::FileIdentity> branch_;
};

void TFileSearcher::Search(const std::string& root, const std::string& masks, bool recursive) {
    stopped_ = false;
    // An empty root names no folder; it does not stand for the current one.
    if (root.empty())
        return;
    path_ = SearchStartFolder(root);
    std::error_code error;
    const std::shared_ptr<const platform::TOpenFolder> folder = platform::TOpenFolder::Open(path_, error);
    if (!folder) {
        ReportListingError(error);
        return;
    }
    TWalk walk(*this, masks, recursive);
    walk.Root(folder);
    folder_.reset();
}

void TFileSearcher::ReportListingError(const std::error_code& error) {
    const std::string name = std::move(name_);
    name_.clear();
    listingError_ = error;
    DoDirectoryError();
    listingError_.clear();
    name_ = name;
}

void TFileSearcher::DoDirectoryEnter() {
    if (OnDirectoryEnter)
        OnDirectoryEnter(*this);
}

void TFileSearcher::DoDirectoryFound() {
    if (OnDirectoryFound)
        OnDirectoryFound(*this);
}

void TFileSearcher::DoFileFound() {
    if (OnFileFound)
        OnFileFound(*this);
}

void TFileSearcher::DoDirectoryError() {
    if (OnDirectoryError)
        OnDirectoryError(*this);
}

void TListFileSearcher::DoFileFound() {
    list_.push_back(FullName());
}

namespace {

std::vector<std::string> FindWithFolderFilter(const std::string& folder, const std::string& masks, bool recursive,
                                              unsigned directoryAttribute) {
    std::vector<std::string> found;
    TListFileSearcher searcher(found);
    searcher.DirectoryAttribute = directoryAttribute;
    searcher.Search(folder, masks, recursive);
    return found;
}

} // namespace

std::vector<std::string> FindAllFilesEnhanced(const std::string& folder, const std::string& masks, bool recursive) {
    return FindWithFolderFilter(folder, masks, recursive, faDirectory | faHidden);
}

std::vector<std::string> FindAllFiles(const std::string& folder, const std::string& masks, bool recursive) {
    return FindWithFolderFilter(folder, masks, recursive, faDirectory);
}

} // namespace pondmark
