#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    // root exactly as the caller gave it (long-path prefix included).
    const std::string& Path() const { return path_; }
    const std::string& FileName() const { return name_; }
    std::string FullName() const { return path_ + name_; }
    // The length as the folder listing reports it.
    std::int64_t Size() const { return size_; }

protected:
    std::string path_;
    std::string name_;
    std::int64_t size_ = 0;
};

// Walks the files below a root folder: the files of a folder first (those whose names match the
// masks), then the whole subtree of each subfolder in turn, in the order the file system lists
// them. A folder that cannot be listed yields nothing; a folder already being walked higher up
// the same branch (reached again through a link) is not entered again.
class TFileSearcher : public TFileIterator {
public:
    using THandler = std::function<void(TFileIterator&)>;

    virtual ~TFileSearcher() = default;

    char MaskSeparator = ';';
    bool FollowLinks = true;
    unsigned FileAttribute = faAnyFile;
    unsigned DirectoryAttribute = faDirectory;
    THandler OnDirectoryEnter;
    THandler OnDirectoryFound;
    THandler OnFileFound;

    void Search(const std::string& root, const std::string& masks, bool recursive);

    // Ends the search under way at its next entry; a handler may call it.
    void Stop() { stopped_ = true; }

protected:
    virtual void DoDirectoryEnter();
    virtual void DoDirectoryFound();
    virtual void DoFileFound();

private:
    // One search under way; it fills in the record and calls the DoX operations.
    class TWalk;

    bool stopped_ = false;
};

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
