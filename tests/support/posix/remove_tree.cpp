#include "support/remove_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace pondmark::test {
namespace {

// Removes what a folder holds through descriptors, so that trees deeper than any path the
// system takes go too.
void RemoveBelow(int folder) {
    DIR* listing = fdopendir(dup(folder));
    if (listing == nullptr)
        return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Only a folder may need its rights back to be emptied; a link is never followed, or a
        // test's link to ".." would change the rights of the folder above the tree.
        struct stat info {};
        if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
            fchmodat(folder, name.c_str(), 0700, 0);
        const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) {
            RemoveBelow(sub);
            close(sub);
            unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(folder, name.c_str(), 0);
        }
    }
    closedir(listing);
}

} // namespace

void RemoveTree(const std::filesystem::path& root) {
    const int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        RemoveBelow(folder);
        close(folder);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

} // namespace pondmark::test
