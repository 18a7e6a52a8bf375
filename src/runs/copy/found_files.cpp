/*
 * Records a search's folders and files as links to parent folders, then reopens those folders for
 * the copy. Search events arrive in walk order, and the length of an event's path tells which
 * entered folder it belongs to. Folder 0 is the root, added at the first event, so the root's
 * identity has to be set before that. Reopening follows the parent links up, reverses them, and
 * opens from the deepest folder still shared with the last way.
 */
#include "runs/copy/found_files.h"

#include <algorithm>

#include "platform/path_separator.h"
#include "search/file_searcher.h"

namespace pondmark {

// The root "/r/" has length 3 and its folder a, as "/r/a/", has 5: something found next with path
// "/r/" drops a and lands in the root.
std::size_t TFoundFiles::Standing(const std::string& path) {
    // Where the search stands is on the branch entered so far: each folder's path is longer than
    // its parent's, so the length alone finds it.
    while (!branch_.empty() && branch_.back().first != path.size())
        branch_.pop_back();
    // The first thing the search tells of stands in the root: every path starts with the root's.
    if (branch_.empty()) {
        folders_.push_back({kNoFolder, path, rootIdentity_, false});
        branch_.emplace_back(path.size(), 0);
    }
    return branch_.back().second;
}

void TFoundFiles::FolderEntered(const TFileIterator& folder) {
    // Called before the push, since on the first event it adds the root itself, which must be
    // folder 0.
    const std::size_t parent = Standing(folder.Path());
    folders_.push_back({parent, folder.FileName(), folder.Identity(), folder.IsLink()});
    branch_.emplace_back(folder.Path().size() + folder.FileName().size() + 1, folders_.size() - 1);
    deepest_ = std::max(deepest_, branch_.size() - 1);
}

void TFoundFiles::FileFound(const TFileIterator& file) {
    files_.push_back({file.Identity().Device, static_cast<std::uint64_t>(std::max<std::int64_t>(file.Size(), 0)),
                      names_.Append(file.FileName()), static_cast<std::uint32_t>(Standing(file.Path())), file.Kind(),
                      file.IsLink()});
}

void TFoundFiles::SetRootIdentity(const platform::FileIdentity& identity) {
    rootIdentity_ = identity;
}

std::string TFoundFiles::FolderPath(std::size_t index) const {
    if (index == lastPathOf_)
        return lastPath_;
    std::vector<std::size_t> down;
    for (std::size_t at = index; at != kNoFolder; at = folders_[at].Parent)
        down.push_back(at);
    std::string path;
    for (auto at = down.rbegin(); at != down.rend(); ++at) {
        // The root's name already ends in its separator; the names below it get one here.
        path += folders_[*at].Name;
        if (*at != 0)
            path += platform::kPathSeparator;
    }
    // The cache is written from a const method, so calls from several threads need a lock.
    lastPathOf_ = index;
    lastPath_ = path;
    return path;
}

std::string TFoundFiles::FullName(const TFile& file) const {
    return FolderPath(file.Folder).append(Name(file));
}

std::shared_ptr<const platform::TOpenFolder>
TSourceFolders::Open(std::size_t index, const platform::TOpenFolder* parent, std::string& why) const {
    const TFoundFiles::TFolder& listed = found_.Folder(index);
    std::error_code error;
    // The root is the user's own choice, reached by its path, links and all.
    std::shared_ptr<const platform::TOpenFolder> folder =
        parent == nullptr ? platform::TOpenFolder::Open(listed.Name, error)
                          : parent->OpenSubfolder(listed.Name, error, listed.IsLink);
    if (!folder) {
        why = error == std::errc::too_many_symbolic_link_levels && !listed.IsLink
                  ? "the folder " + found_.FolderPath(index) + " became a link after the files were listed"
                  : error.message();
        return nullptr;
    }
    // An identity that was not known when listed cannot be compared, so such a folder is accepted
    // as opened.
    if (listed.Identity.Known() && folder->Identity() != listed.Identity) {
        why = "the folder " + found_.FolderPath(index) + " was replaced after the files were listed";
        return nullptr;
    }
    return folder;
}

std::shared_ptr<const platform::TOpenFolder> TSourceFolders::Reach(std::size_t index, std::string& why) {
    if (index == failed_) {
        why = failedWhy_;
        return nullptr;
    }
    std::vector<std::size_t> down;
    for (std::size_t at = index; at != TFoundFiles::kNoFolder; at = found_.Folder(at).Parent)
        down.push_back(at);
    std::reverse(down.begin(), down.end());
    std::size_t kept = 0;
    while (kept < held_.size() && kept < down.size() && held_[kept].first == down[kept])
        ++kept;
    held_.resize(kept);
    for (std::size_t level = kept; level < down.size(); ++level) {
        // held_ has exactly `level` entries here, so its last one is the parent.
        std::shared_ptr<const platform::TOpenFolder> folder =
            Open(down[level], level == 0 ? nullptr : held_.back().second.get(), why);
        if (!folder) {
            // What was opened above the failing folder stays held. The failure is kept under the
            // folder asked for, not the one that failed: a sibling below the same bad parent is
            // tried afresh.
            failed_ = index;
            failedWhy_ = why;
            return nullptr;
        }
        held_.emplace_back(down[level], std::move(folder));
    }
    why.clear();
    return held_.back().second;
}

std::vector<std::shared_ptr<const platform::TOpenFolder>> TSourceFolders::Held() const {
    std::vector<std::shared_ptr<const platform::TOpenFolder>> folders;
    for (const auto& [index, folder] : held_)
        folders.push_back(folder);
    return folders;
}

} // namespace pondmark
