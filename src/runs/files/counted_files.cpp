/*
 * Checks a second walk against the files counted first. While both agree, a place moves along the
 * stored names and no lookup table is built; the first mismatch in a folder indexes what is left
 * of it. Those tables hold views into the stored paths and names, so every Add must come before
 * the first Find.
 */
#include "runs/files/counted_files.h"

namespace pondmark {

void TCountedFiles::Add(const std::string& folder, std::string_view name) {
    // Only the latest folder is compared, so the files of one folder must be added together.
    if (folders_.empty() || folders_.back().Path != folder)
        folders_.push_back({folder, found_.size(), names_.size()});
    names_.append(name);
    names_.push_back('\0');
    found_.push_back(false);
}

bool TCountedFiles::Find(const std::string& folder, std::string_view name) {
    if (!EnterFolder(folder))
        return false;
    // Once the folder is indexed the place is no longer tried: a match there would leave its entry
    // in the index, and the same name could be found twice.
    return folderIndexed_ ? FindInFolder(name) : FindAtPlace(name) || FindInFolder(name);
}

void TCountedFiles::ForEachNotFound(const TFolderTest& skipped, const TGoneFile& gone) const {
    for (std::size_t folder = 0; folder < folders_.size(); ++folder) {
        if (skipped(folders_[folder].Path))
            continue;
        std::size_t name = folders_[folder].FirstName;
        for (std::size_t file = folders_[folder].FirstFile; file < EndOf(folder); ++file) {
            const std::string_view text(names_.data() + name);
            if (!found_[file])
                gone(folders_[folder].Path, text);
            // Found names are stepped over too, as the offset of the next name depends on them;
            // the 1 is for the zero byte.
            name += text.size() + 1;
        }
    }
}

std::size_t TCountedFiles::EndOf(std::size_t folder) const {
    return folder + 1 < folders_.size() ? folders_[folder + 1].FirstFile : found_.size();
}

bool TCountedFiles::EnterFolder(const std::string& folder) {
    if (folder_ < folders_.size() && folders_[folder_].Path == folder)
        return true;
    // The folder after the present one is tried before the index of all folders is built.
    std::size_t next = folder_ + 1;
    if (next >= folders_.size() || folders_[next].Path != folder) {
        if (!foldersIndexed_) {
            for (std::size_t i = 0; i < folders_.size(); ++i)
                foldersByPath_.emplace(folders_[i].Path, i);
            foldersIndexed_ = true;
        }
        const auto known = foldersByPath_.find(folder);
        if (known == foldersByPath_.end())
            return false;
        next = known->second;
    }
    folder_ = next;
    // A folder entered again starts from its first file, and SkipFound then passes those already
    // found.
    file_ = folders_[next].FirstFile;
    name_ = folders_[next].FirstName;
    folderIndexed_ = false;
    filesByName_.clear();
    SkipFound();
    return true;
}

bool TCountedFiles::FindAtPlace(std::string_view name) {
    if (file_ >= EndOf(folder_) || std::string_view(names_.data() + name_) != name)
        return false;
    MarkFound(file_);
    return true;
}

bool TCountedFiles::FindInFolder(std::string_view name) {
    if (!folderIndexed_) {
        // Files before the place are all found, so indexing starts there. If a, b and c were
        // counted and a is gone, finding b indexes all three, and a stays unfound.
        std::size_t at = name_;
        for (std::size_t file = file_; file < EndOf(folder_); ++file) {
            const std::string_view text(names_.data() + at);
            if (!found_[file])
                filesByName_.emplace(text, file);
            at += text.size() + 1;
        }
        folderIndexed_ = true;
    }
    const auto known = filesByName_.find(name);
    if (known == filesByName_.end())
        return false;
    const std::size_t file = known->second;
    // Without this, a second Find of the same name would succeed again.
    filesByName_.erase(known);
    MarkFound(file);
    return true;
}

void TCountedFiles::MarkFound(std::size_t file) {
    found_[file] = true;
    SkipFound();
}

void TCountedFiles::SkipFound() {
    const std::size_t end = EndOf(folder_);
    while (file_ < end && found_[file_]) {
        name_ += std::string_view(names_.data() + name_).size() + 1;
        ++file_;
    }
}

} // namespace pondmark
