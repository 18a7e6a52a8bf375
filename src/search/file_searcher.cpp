#include "search/file_searcher.h"

#include <algorithm>

#include "platform/directory_listing.h"
#include "platform/path_text.h"
#include "search/file_masks.h"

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

platform::TFileLocation TFileIterator::Location() const {
    if (!folder_)
        return platform::TFileLocation(FullName());
    // What the listing found is all a digest needs to know of a file, so it is not asked again;
    // a link to another file system, or anything but a file, is looked at afresh.
    std::optional<platform::TFileFacts> listed;
    if (kind_ == platform::TFileKind::Regular && onFoldersFileSystem_ && described_)
        listed = platform::TFileFacts{kind_, size_, identity_, modified_, folder_->OnPseudoFileSystem()};
    return platform::TFileLocation(folder_, name_, FullName(), listed);
}

class TFileSearcher::TWalk {
public:
    TWalk(TFileSearcher& searcher, const std::string& masks, bool recursive)
        : searcher_(searcher), masks_(masks, searcher.MaskSeparator), recursive_(recursive) {}

    // Walks the root, open already, with the record's Path() set to it.
    void Root(const std::shared_ptr<const platform::TOpenFolder>& root) {
        insidePseudoFileSystem_ = root->OnPseudoFileSystem();
        branch_.assign(1, root->Identity());
        Folder(root);
    }

private:
    // Lists the folder in the record's Path(), and below it when the walk is recursive.
    void Folder(const std::shared_ptr<const platform::TOpenFolder>& folder) {
        std::error_code error;
        const std::vector<platform::DirectoryEntry> entries =
            folder->List(searcher_.FollowLinks, error, searcher_.DescribeEntries);
        // What was listed before a failure is walked all the same: fewer files are missed so.
        if (error)
            searcher_.ReportListingError(error);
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
        for (const platform::DirectoryEntry& entry : entries) {
            if (searcher_.stopped_)
                return;
            if (entry.IsDirectory() && FilterAccepts(searcher_.DirectoryAttribute, entry) &&
                !OnBranch(entry.Identity) && !(insidePseudoFileSystem_ && entry.IsLink))
                Subfolder(folder, entry);
        }
    }

    // The record of an entry of the folder being listed: Path() is that folder's.
    void Describe(const std::shared_ptr<const platform::TOpenFolder>& folder, const platform::DirectoryEntry& entry) {
        searcher_.name_ = entry.Name;
        searcher_.size_ = entry.Size;
        searcher_.kind_ = entry.Kind;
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

    void Subfolder(const std::shared_ptr<const platform::TOpenFolder>& parent, const platform::DirectoryEntry& entry) {
        std::error_code error;
        const std::shared_ptr<const platform::TOpenFolder> folder = parent->OpenSubfolder(entry.Name, error);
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
            searcher_.ReportListingError(error);
        } else if (!OnBranch(folder->Identity())) {
            branch_.push_back(folder->Identity());
            Folder(folder);
            branch_.pop_back();
        }
        path.resize(parentLength);
    }

    TFileSearcher& searcher_;
    const TFileMasks masks_;
    const bool recursive_;
    bool insidePseudoFileSystem_ = false;
    // The folders from the root down to the one being listed.
    std::vector<platform::FileIdentity> branch_;
};

void TFileSearcher::Search(const std::string& root, const std::string& masks, bool recursive) {
    stopped_ = false;
    // An empty root names no folder; it does not stand for the current one.
    if (root.empty())
        return;
    path_ = StartFolder(root);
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
