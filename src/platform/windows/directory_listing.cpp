#include "platform/directory_listing.h"

#include <windows.h>

#include "platform/windows/folder_paths.h"
#include "platform/windows/handle_facts.h"
#include "platform/windows/long_path_name.h"
#include "platform/windows/wide_text.h"

namespace pondmark::platform {
namespace {

using windows::LastError;

bool IsDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// A reparse point that leads elsewhere: a symbolic link or a junction. Other reparse points
// (files kept in the cloud, deduplicated files) are the files they stand for.
bool IsLink(const WIN32_FIND_DATAW& found) {
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (found.dwReserved0 == IO_REPARSE_TAG_SYMLINK || found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

// The listing tells names, attributes, lengths and times, but no file numbers: each entry is
// opened to be told which file it is, so every entry is described. A link that leads nowhere
// keeps what the listing said of the link itself and is a file of no kind.
// `folder` ends in a backslash.
DirectoryEntry EntryOf(const std::wstring& folder, const WIN32_FIND_DATAW& found, bool followLinks) {
    DirectoryEntry entry;
    entry.Name = windows::Utf8FromWide(found.cFileName);
    entry.IsHidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    entry.IsSystem = (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
    entry.IsLink = IsLink(found);
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.Kind = isFolder ? TFileKind::Directory : TFileKind::Regular;
    entry.Size =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
    entry.ModifiedNanoseconds = windows::NanosecondsSince1970(found.ftLastWriteTime);

    const std::wstring path = folder + found.cFileName;
    std::error_code unknown;
    if (const windows::THandle target = windows::OpenPath(path, FILE_READ_ATTRIBUTES, followLinks || !entry.IsLink)) {
        if (const std::optional<TFileFacts> facts = windows::FactsOfHandle(target.Get(), unknown)) {
            entry.Identity = facts->Identity;
            if (entry.IsLink && followLinks) {
                entry.Kind = facts->Kind;
                entry.Size = facts->Size;
                entry.ModifiedNanoseconds = facts->ModifiedNanoseconds;
            } else if (entry.IsLink) {
                entry.Kind = TFileKind::Other;
            }
            return entry;
        }
    }
    if (entry.IsLink)
        entry.Kind = TFileKind::Other;
    // Otherwise an entry that cannot be opened keeps what the listing said, so that it shows up
    // with the error of reading it instead of vanishing.
    return entry;
}

// Without `followLink`, a link there is opened itself and refused. The listing goes by the folder's
// path, so a folder opened to reach is listed as well when the rights allow.
windows::THandle OpenFolderAt(const std::wstring& longPath, std::error_code& error, bool followLink, TFolderUse use) {
    const DWORD access = FILE_READ_ATTRIBUTES | SYNCHRONIZE | (use == TFolderUse::List ? FILE_LIST_DIRECTORY : 0);
    windows::THandle handle = windows::OpenPath(longPath, access, followLink);
    if (!handle) {
        error = LastError();
        return handle;
    }
    const std::optional<TFileFacts> facts = windows::FactsOfHandle(handle.Get(), error);
    if (!followLink && windows::IsLinkHandle(handle.Get()))
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    else if (facts && facts->Kind != TFileKind::Directory)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        return windows::THandle();
    return handle;
}

// The folder at `longPath`, remembered by it: the names in it are opened through that path.
windows::THandle OpenFolderRemembered(const std::wstring& longPath, std::error_code& error, bool followLink,
                                      TFolderUse use) {
    windows::THandle handle = OpenFolderAt(longPath, error, followLink, use);
    if (handle)
        windows::RememberFolderPath(handle.Get(), longPath);
    return handle;
}

} // namespace

TOpenFolder::TOpenFolder(TNativeHandle handle) : handle_(handle) {
    std::error_code unknown;
    if (const std::optional<TFileFacts> facts = windows::FactsOfHandle(handle_, unknown))
        identity_ = facts->Identity;
}

TOpenFolder::~TOpenFolder() {
    windows::ForgetFolderPath(handle_);
    CloseHandle(handle_);
}

std::shared_ptr<const TOpenFolder> TOpenFolder::Open(const std::string& path, std::error_code& error, TFolderUse use) {
    windows::THandle handle = OpenFolderRemembered(windows::LongPathOfText(path), error, true, use);
    return handle ? std::shared_ptr<const TOpenFolder>(new TOpenFolder(handle.Release())) : nullptr;
}

std::shared_ptr<const TOpenFolder> TOpenFolder::OpenSubfolder(const std::string& name, std::error_code& error,
                                                              bool followLink, TFolderUse use) const {
    windows::THandle handle =
        OpenFolderRemembered(windows::FolderPathOf(handle_) + windows::WideFromUtf8(name), error, followLink, use);
    return handle ? std::shared_ptr<const TOpenFolder>(new TOpenFolder(handle.Release())) : nullptr;
}

std::optional<std::string> TOpenFolder::LinkTarget(const std::string& name, std::error_code& error) const {
    error.clear();
    const windows::THandle link =
        windows::OpenPath(windows::FolderPathOf(handle_) + windows::WideFromUtf8(name), FILE_READ_ATTRIBUTES, false);
    if (!link) {
        error = LastError();
        return std::nullopt;
    }
    if (!windows::IsLinkHandle(link.Get()))
        return std::nullopt;
    return windows::LinkTargetOfHandle(link.Get(), error);
}

std::vector<DirectoryEntry> TOpenFolder::List(bool followLinks, std::error_code& error, bool) const {
    error.clear();
    std::vector<DirectoryEntry> entries;
    const std::wstring folder = windows::FolderPathOf(handle_);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW((folder + L'*').c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        error = LastError();
        return entries;
    }
    do {
        if (!IsDotOrDotDot(found.cFileName))
            entries.push_back(EntryOf(folder, found, followLinks));
    } while (FindNextFileW(search, &found));
    if (GetLastError() != ERROR_NO_MORE_FILES)
        error = LastError();
    FindClose(search);
    return entries;
}

// Windows tidies the path as it makes it absolute; a long-path prefix stays in front.
std::string AbsolutePath(const std::string& path) {
    if (path.empty())
        return path;
    const std::wstring longPath = windows::LongPathOfText(path);
    const std::string prefixed = windows::Utf8FromWide(longPath);
    if (path.starts_with("\\\\?\\"))
        return prefixed;
    // Without a prefix in, none out: "\\?\C:\x" is "C:\x", "\\?\UNC\server\share" "\\server\share".
    if (prefixed.starts_with("\\\\?\\UNC\\"))
        return "\\\\" + prefixed.substr(8);
    if (prefixed.starts_with("\\\\?\\"))
        return prefixed.substr(4);
    return prefixed;
}

} // namespace pondmark::platform
