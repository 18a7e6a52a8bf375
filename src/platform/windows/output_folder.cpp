#include "platform/output_folder.h"

#include <windows.h>

#include "platform/windows/handle_facts.h"
#include "platform/windows/long_path_name.h"

namespace pondmark::platform {
namespace {

using windows::LastError;

// Held without sharing deletion: while the program writes below a folder, nobody renames it or
// puts something else in its place. A link is opened itself, to be refused.
windows::THandle OpenHeldFolder(const std::wstring& longPath, bool followLinks) {
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return windows::THandle(CreateFileW(longPath.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, flags, nullptr));
}

// The folder open as `handle` is a folder and no link; otherwise why not.
std::error_code FolderError(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information))
        return LastError();
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::make_error_code(std::errc::not_a_directory);
    return {};
}

} // namespace

// Windows has no umask: a new file gets what its folder passes on to it.
TPermissions LessUmask(TPermissions wanted) {
    return wanted;
}

TOutputFolder::~TOutputFolder() {
    if (handle_ != nullptr)
        CloseHandle(handle_);
}

std::shared_ptr<const TOutputFolder> TOutputFolder::Open(const std::string& path, std::error_code& error) {
    windows::THandle handle = OpenHeldFolder(windows::LongPathOfText(path), true);
    if (!handle) {
        error = LastError();
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle.Get(), &information)) {
        error = LastError();
        return nullptr;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = std::make_error_code(std::errc::not_a_directory);
        return nullptr;
    }
    error.clear();
    return std::shared_ptr<const TOutputFolder>(new TOutputFolder(handle.Release(), path));
}

std::shared_ptr<const TOutputFolder> TOutputFolder::Subfolder(const std::string& name, TPermissions,
                                                              std::error_code& error, bool* made) const {
    if (!IsSingleName(name)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
    }
    const std::string path = PathOf(name);
    const std::wstring longPath = windows::LongPathOfText(path);
    // Made by other hands meanwhile is as good as made here.
    if (CreateDirectoryW(longPath.c_str(), nullptr)) {
        if (made != nullptr)
            *made = true;
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
        error = LastError();
        return nullptr;
    }
    windows::THandle handle = OpenHeldFolder(longPath, false);
    if (!handle) {
        error = LastError();
        return nullptr;
    }
    error = FolderError(handle.Get());
    if (error)
        return nullptr;
    return std::shared_ptr<const TOutputFolder>(new TOutputFolder(handle.Release(), path));
}

bool TOutputFolder::StillHolds(const std::string& name, const TOutputFolder& folder) const {
    const windows::THandle there = OpenHeldFolder(windows::LongPathOfText(PathOf(name)), false);
    BY_HANDLE_FILE_INFORMATION thereInformation{};
    BY_HANDLE_FILE_INFORMATION heldInformation{};
    return there && !FolderError(there.Get()) && GetFileInformationByHandle(there.Get(), &thereInformation) &&
           GetFileInformationByHandle(folder.handle_, &heldInformation) &&
           thereInformation.dwVolumeSerialNumber == heldInformation.dwVolumeSerialNumber &&
           thereInformation.nFileIndexHigh == heldInformation.nFileIndexHigh &&
           thereInformation.nFileIndexLow == heldInformation.nFileIndexLow;
}

// Windows gives a user no flush of a folder; the program's files are named with
// MOVEFILE_WRITE_THROUGH, which returns once the name is on the disk.
void TOutputFolder::Flush(std::error_code& error) const {
    error.clear();
}

ReadOnlyFile TOutputFolder::OpenFile(const std::string& name, std::error_code& error) const {
    const std::wstring longPath = windows::LongPathOfText(PathOf(name));
    return ReadOnlyFile::OfNewHandle(
        CreateFileW(longPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
        nullptr, error);
}

} // namespace pondmark::platform
