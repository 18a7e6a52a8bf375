#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pondmark {

// The files a count found, kept so that the run can tell at its end which of them the walk that
// hashes did not find again. Each folder's path is kept once and the names one after the other,
// so that a tree of many files costs little more than its names. The walk that hashes lists the
// folders in the order the count did, and so finds the files in the order they were counted;
// a file found out of that order (the tree changed between the two) is looked up among the
// files of its folder.
class TCountedFiles {
public:
    // The next file of the count: `folder` is its folder's path, ending in the separator.
    void Add(const std::string& folder, std::string_view name);
    std::size_t Size() const { return found_.size(); }

    // The walk found `name` in `folder`; false when the count did not.
    bool Find(const std::string& folder, std::string_view name);

    // The files counted and not found, in the order counted, but for those in the folders that
    // `skipped` says yes to.
    using TFolderTest = std::function<bool(const std::string& folder)>;
    using TGoneFile = std::function<void(const std::string& folder, std::string_view name)>;
    void ForEachNotFound(const TFolderTest& skipped, const TGoneFile& gone) const;

private:
    struct TFolder {
        std::string Path;
        std::size_t FirstFile = 0;
        std::size_t FirstName = 0; // where its names start in names_
    };

    std::size_t EndOf(std::size_t folder) const;
    // Moves the walk's place to `folder`; false when the count did not find it.
    bool EnterFolder(const std::string& folder);
    // Marks the file under the place, when it is `name`, and moves past the files found.
    bool FindAtPlace(std::string_view name);
    bool FindInFolder(std::string_view name);
    void MarkFound(std::size_t file);
    // Moves the place past the files of its folder found already.
    void SkipFound();

    std::vector<TFolder> folders_;
    std::string names_; // each name ends in a zero byte
    std::vector<bool> found_;

    // Where the walk is: its folder, and the first file of it not found yet with its name.
    std::size_t folder_ = 0;
    std::size_t file_ = 0;
    std::size_t name_ = 0;
    // The files of the walk's folder not found yet, by name, made once a file is found out of
    // order in it; and the folders by path, made once the walk finds files in a folder out of
    // order.
    bool folderIndexed_ = false;
    std::unordered_map<std::string_view, std::size_t> filesByName_;
    bool foldersIndexed_ = false;
    std::unordered_map<std::string_view, std::size_t> foldersByPath_;
};

} // namespace pondmark
