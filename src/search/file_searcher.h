#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_facts.h"
#include "platform/file_identity.h"
#include "platform/file_location.h"

namespace pondmark {

// File attribute bits, as the walker's filters name them.
enum TFileAttribute : unsigned {
    faReadOnly = 1,
    faHidden = 2,
    faSysFile = 4,
    faVolumeId = 8,
    faDirectory = 16,
    faArchive = 32,
    faAnyFile = 63,
};

// The file just found, as a handler reads it.
class TFileIterator {
public:
    // The folder being listed: absolute, ending in the path separator, and beginning with the
    // root as the caller gave it (long-path prefix included), without its "." folders.
    const std::string& Path() const { return path_; }
    const std::string& FileName() const { return name_; }
    std::string FullName() const;
    // The length as the folder listing reports it; 0 when the search does not describe entries.
    std::int64_t Size() const { return size_; }
    // What the entry is, links followed; Other for a link that leads nowhere.
    platform::TFileKind Kind() const { return kind_; }
    // The entry itself is a link (to what Kind() says).
    bool IsLink() const { return isLink_; }
    const platform::FileIdentity& Identity() const { return identity_; }
    // Where to open the file: through the folder being listed, so that neither the depth of the
    // tree nor the length of the path limits it. Without `followLink`, a link put in its place
    // since the listing is not opened.
    platform::TFileLocation Location(bool followLink = true) const;
    // For the directory error handler: why the folder in Path() could not be listed.
    const std::error_code& ListingError() const { return listingError_; }

protected:
    std::string path_;
    std::string name_;
    std::int64_t size_ = 0;
    platform::TFileKind kind_ = platform::TFileKind::Other;
    bool isLink_ = false;
    std::int64_t modified_ = 0;
    // The folder of the entry is on the same file system as the entry.
    bool onFoldersFileSystem_ = false;
    // Size, identity and time are the file system's (see DirectoryEntry::Described).
    bool described_ = true;
    platform::FileIdentity identity_;
    std::shared_ptr<const platform::TOpenFolder> folder_;
    std::error_code listingError_;
};

// Walks the files below a root folder: the files of a folder first (those whose names match the
// masks), then the whole subtree of each subfolder in turn, in the order the file system lists
// them. A folder that cannot be listed yields nothing and is told to the directory error
// handler; the walk goes on. A folder already being walked higher up the same branch (reached
// again through a link) is not entered again.
//
// The file systems the kernel makes up (proc, sysfs, devtmpfs, cgroup and their kin) hold links
// back into the whole system: a walk that starts outside them does not enter them, and a walk
// that starts inside one does not follow links to folders.
class TFileSearcher : public TFileIterator {
public:
    using THandler = std::function<void(TFileIterator&)>;

    virtual ~TFileSearcher() = default;

    char MaskSeparator = ';';
    bool FollowLinks = true;
    // Whether each entry's size, identity and time are looked up; without, the walk costs a call
    // to the system less for each file, and Size() is 0 (see DirectoryEntry::Described).
    bool DescribeEntries = true;
    unsigned FileAttribute = faAnyFile;
    unsigned DirectoryAttribute = faDirectory;
    THandler OnDirectoryEnter;
    THandler OnDirectoryFound;
    THandler OnFileFound;
    THandler OnDirectoryError;

    void Search(const std::string& root, const std::string& masks, bool recursive);

    // Ends the search under way at its next entry; a handler may call it.
    void Stop() { stopped_ = true; }

protected:
    virtual void DoDirectoryEnter();
    virtual void DoDirectoryFound();
    virtual void DoFileFound();
    virtual void DoDirectoryError();

private:
    // One search under way; it fills in the record and calls the DoX operations.
    class TWalk;
    // Tells the directory error handler that the folder in Path() could not be listed.
    void ReportListingError(const std::error_code& error);

    bool stopped_ = false;
};

// The folder a search of `root` starts in, as Path() spells it there: every Path() of that
// search begins with it.
std::string SearchStartFolder(const std::string& root);

// Adds the full name of every file found to a list that the caller owns.
class TListFileSearcher : public TFileSearcher {
public:
    explicit TListFileSearcher(std::vector<std::string>& list) : list_(list) {}

protected:
    void DoFileFound() override;

private:
    std::vector<std::string>& list_;
};

// The full names of all files below `folder` whose names match `masks`, hidden folders entered.
std::vector<std::string> FindAllFilesEnhanced(const std::string& folder, const std::string& masks, bool recursive);

// The same without entering hidden folders.
std::vector<std::string> FindAllFiles(const std::string& folder, const std::string& masks, bool recursive);

} // namespace pondmark
