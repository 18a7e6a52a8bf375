#include "search/file_searcher.h"

#include <algorithm>

#include "platform/directory_listing.h"
#include "search/file_masks.h"

namespace pondmark {
namespace {

using platform::kPathSeparator;

// The bits a filter holds entries back by: an entry that carries one of them is passed over
// unless the filter carries it too. Read-only and archive never hold an entry back.
constexpr unsigned kFilteringBits = faHidden | faSysFile | faVolumeId | faDirectory;

// No entry is a system file or a volume label on this kind of listing.
unsigned AttributesOf(const platform::DirectoryEntry& entry) {
    return (entry.IsDirectory ? faDirectory : 0u) | (entry.IsHidden ? faHidden : 0u);
}

bool FilterAccepts(unsigned filter, const platform::DirectoryEntry& entry) {
    return (AttributesOf(entry) & kFilteringBits & ~filter) == 0;
}

// The folder a search starts in: absolute, ending in one separator ("/" stays "/").
std::string StartFolder(const std::string& root) {
    std::string folder = root;
    while (folder.size() > 1 && folder.back() == kPathSeparator)
        folder.pop_back();
    folder = platform::AbsolutePath(folder);
    if (folder.back() != kPathSeparator)
        folder.push_back(kPathSeparator);
    return folder;
}

} // namespace

class TFileSearcher::TWalk {
public:
    TWalk(TFileSearcher& searcher, const std::string& masks, bool recursive)
        : searcher_(searcher), masks_(masks, searcher.MaskSeparator), recursive_(recursive) {}

    // Walks the root, listed already, with the record's Path() set to it.
    void Root(const platform::FolderListing& listing) {
        branch_.assign(1, listing.Identity);
        Folder(listing);
    }

private:
    // Lists the folder in the record's Path(), and below it when the walk is recursive.
    void Folder(const platform::FolderListing& listing) {
        for (const platform::DirectoryEntry& entry : listing.Entries) {
            if (searcher_.stopped_)
                return;
            if (!FilterAccepts(searcher_.FileAttribute, entry))
                continue;
            if (entry.IsDirectory) {
                Describe(entry);
                searcher_.DoDirectoryFound();
            } else if (masks_.Matches(entry.Name)) {
                Describe(entry);
                searcher_.DoFileFound();
            }
        }
        if (!recursive_)
            return;
        for (const platform::DirectoryEntry& entry : listing.Entries) {
            if (searcher_.stopped_)
                return;
            if (entry.IsDirectory && FilterAccepts(searcher_.DirectoryAttribute, entry) && !OnBranch(entry.Identity))
                Subfolder(entry);
        }
    }

    // The record of an entry of the folder being listed: Path() is that folder's.
    void Describe(const platform::DirectoryEntry& entry) {
        searcher_.name_ = entry.Name;
        searcher_.size_ = entry.Size;
    }

    // A link back to a folder being walked higher up would make the walk endless.
    bool OnBranch(const platform::FolderIdentity& identity) const {
        return std::find(branch_.begin(), branch_.end(), identity) != branch_.end();
    }

    void Subfolder(const platform::DirectoryEntry& entry) {
        Describe(entry);
        searcher_.DoDirectoryEnter();
        if (searcher_.stopped_)
            return;
        std::string& path = searcher_.path_;
        const std::size_t parentLength = path.size();
        path += entry.Name;
        path += kPathSeparator;
        // A folder that cannot be listed (removed meanwhile, or not readable) adds nothing.
        if (const std::optional<platform::FolderListing> listing =
                platform::ListDirectory(path, searcher_.FollowLinks)) {
            branch_.push_back(listing->Identity);
            Folder(*listing);
            branch_.pop_back();
        }
        path.resize(parentLength);
    }

    TFileSearcher& searcher_;
    const TFileMasks masks_;
    const bool recursive_;
    // The folders from the root down to the one being listed.
    std::vector<platform::FolderIdentity> branch_;
};

void TFileSearcher::Search(const std::string& root, const std::string& masks, bool recursive) {
    stopped_ = false;
    // An empty root names no folder; it does not stand for the current one.
    if (root.empty())
        return;
    path_ = StartFolder(root);
    const std::optional<platform::FolderListing> listing = platform::ListDirectory(path_, FollowLinks);
    if (!listing)
        return;
    TWalk walk(*this, masks, recursive);
    walk.Root(*listing);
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
