#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/file_facts.h"
#include "platform/file_identity.h"
#include "runs/work/text_arena.h"

namespace pondmark {

class TFileIterator;

// The files a copy run's search found, in the order found, each a name in a folder that is kept
// once: a tree of a million files holds each folder's name once, and no file's whole path.
class TFoundFiles {
public:
    static constexpr std::size_t kNoFolder = static_cast<std::size_t>(-1);

    struct TFolder {
        std::size_t Parent = kNoFolder; // kNoFolder for the root
        std::string Name;               // in its parent; the root's, its whole path
        platform::FileIdentity Identity;
        bool IsLink = false; // reached through a link, which the search followed
    };

    // Its name lies among the names of all the files: forty bytes a file and its name's, whatever
    // the name's length.
    struct TFile {
        std::uint64_t Device = 0; // where it is read from
        std::uint64_t Bytes = 0;  // as listed
        std::uint64_t NameAt = 0;
        std::uint32_t Folder = 0;
        platform::TFileKind Kind = platform::TFileKind::Other; // links followed
        bool IsLink = false;
    };

    // The search's handlers of a folder entered and of a file found: the folder of each is
    // where the search stands when it is told.
    void FolderEntered(const TFileIterator& folder);
    void FileFound(const TFileIterator& file);
    // The root's identity, as the search was to start in it.
    void SetRootIdentity(const platform::FileIdentity& identity);

    const std::deque<TFile>& Files() const { return files_; }
    // How many folders below the root the deepest one is.
    std::size_t DeepestFolder() const { return deepest_; }
    const TFolder& Folder(std::size_t index) const { return folders_[index]; }
    // The folder's path as the search spelt it: from the root as given, ending in a separator.
    std::string FolderPath(std::size_t index) const;
    // The file's name in its folder.
    std::string_view Name(const TFile& file) const { return names_.At(file.NameAt); }
    // The file's path as the search spelt it (long-path prefix included).
    std::string FullName(const TFile& file) const;

private:
    // The folder the search stands in, whose path is `path`: the folders entered down to it are
    // `branch_`, each with the length of its path.
    std::size_t Standing(const std::string& path);

    std::vector<TFolder> folders_;
    // Never moved as it grows, so that the last growth of a million files does not hold them twice.
    std::deque<TFile> files_;
    TTextArena names_;
    std::vector<std::pair<std::size_t, std::size_t>> branch_; // path length, folder
    platform::FileIdentity rootIdentity_;
    std::size_t deepest_ = 0;
    // The last folder path made, for the files of one folder that come one after the other.
    mutable std::size_t lastPathOf_ = kNoFolder;
    mutable std::string lastPath_;
};

// The folders of a TFoundFiles reached again, as the search found them: each opened from its
// parent, down from the root, and never by its whole path, so that a tree of any depth is
// reached. A link is followed only where the search followed one, and a folder that is not the
// one the search listed (replaced, or swapped for a link, since) is refused. The folders on the
// way to the last one reached are held, so that the files of a tree, taken in the order found,
// cost one open of each folder.
class TSourceFolders {
public:
    explicit TSourceFolders(const TFoundFiles& found) : found_(found) {}

    // The folder `index` open; none, with `why` saying what stood in the way, when it cannot be
    // reached.
    std::shared_ptr<const platform::TOpenFolder> Reach(std::size_t index, std::string& why);
    // The folders held from the root down to the last one reached.
    std::vector<std::shared_ptr<const platform::TOpenFolder>> Held() const;

private:
    std::shared_ptr<const platform::TOpenFolder> Open(std::size_t index, const platform::TOpenFolder* parent,
                                                      std::string& why) const;

    const TFoundFiles& found_;
    std::vector<std::pair<std::size_t, std::shared_ptr<const platform::TOpenFolder>>> held_;
    // The last folder that could not be reached, and why: its other files are not tried again.
    std::size_t failed_ = TFoundFiles::kNoFolder;
    std::string failedWhy_;
};

} // namespace pondmark
