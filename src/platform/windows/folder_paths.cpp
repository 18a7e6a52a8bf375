/*
 * Keeps one table, shared by all threads behind a mutex, from open folder handles to their paths.
 * Forget a handle before closing it: Windows reuses handle values, so a late erase could remove
 * another folder's entry.
 */
#include "platform/windows/folder_paths.h"

#include <mutex>
#include <unordered_map>

namespace pondmark::platform::windows {
namespace {

struct TFolderPaths {
    std::mutex Guard;
    std::unordered_map<HANDLE, std::wstring> Paths;
};

TFolderPaths& Known() {
    static TFolderPaths known;
    return known;
}

} // namespace

void RememberFolderPath(HANDLE folder, std::wstring longPath) {
    // "C:\a" gains a backslash and "C:\" keeps its own, so names can be appended directly.
    if (longPath.empty() || longPath.back() != L'\\')
        longPath += L'\\';
    TFolderPaths& known = Known();
    const std::lock_guard<std::mutex> lock(known.Guard);
    known.Paths[folder] = std::move(longPath);
}

void ForgetFolderPath(HANDLE folder) {
    TFolderPaths& known = Known();
    const std::lock_guard<std::mutex> lock(known.Guard);
    known.Paths.erase(folder);
}

std::wstring FolderPathOf(HANDLE folder) {
    TFolderPaths& known = Known();
    const std::lock_guard<std::mutex> lock(known.Guard);
    const auto found = known.Paths.find(folder);
    // Returns a copy, which outlives the lock; an unknown handle gives an empty path.
    return found == known.Paths.end() ? std::wstring() : found->second;
}

} // namespace pondmark::platform::windows
