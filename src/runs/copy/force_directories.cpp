/*
 * Makes a folder and its missing parents by recursing up to the first folder that exists and
 * creating the others on the way back down; the first failure ends it, with the reason left in
 * `error`.
 */
#include "runs/copy/force_directories.h"

#include <algorithm>

#include "format/copy_paths.h"
#include "platform/file_errors.h"
#include "platform/folders.h"

namespace pondmark {
namespace {

constexpr TPathStyle kStyle = kNativePathStyle;

bool CreationStep(std::string path, std::error_code& error) {
    if (!path.empty() && IsSeparator(path.back(), kStyle))
        path.pop_back();
    if (path.empty() || platform::IsFolder(path))
        return true;
    const std::string parent = ParentPathOf(path, kStyle);
    // A root is its own parent. Reaching one that is not a folder means there is nothing to build
    // on, and without this check the recursion would not end.
    if (parent == path) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    return CreationStep(parent, error) && platform::CreateFolder(path, error);
}

} // namespace

bool CustomisedForceDirectoriesUTF8(const std::string& path, std::error_code& error) {
    if (path.empty())
        throw EInOutError(3, "Cannot create empty directory");
    error.clear();
    std::string tidy = path;
    if constexpr (kStyle.Windows) {
        const std::string drive = DrivePartOf(path);
        if (!drive.empty() && !platform::IsFolder(drive) && !IsUncDrive(drive)) {
            error = std::make_error_code(std::errc::no_such_device);
            return false;
        }
        std::replace(tidy.begin(), tidy.end(), '/', '\\');
    }
    return CreationStep(std::move(tidy), error);
}

} // namespace pondmark
