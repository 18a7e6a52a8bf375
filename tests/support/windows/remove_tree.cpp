#include "support/remove_tree.h"

#include <windows.h>

#include <aclapi.h>

#include <string>

namespace pondmark::test {
namespace {

// Long paths throughout, so that trees deeper than 260 characters go too; read-only entries
// lose the attribute first, as Windows will not delete them otherwise.
void RemoveLongPath(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(path.c_str());
        return;
    }
    if (!isLink) {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
        // A folder whose ACL denies listing it (DenyListing) gets an ACL that denies nothing.
        if (search == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED &&
            SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
            search = FindFirstFileW((path + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..")
                    RemoveLongPath(path + L"\\" + name);
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
    }
    RemoveDirectoryW(path.c_str());
}

} // namespace

void RemoveTree(const std::filesystem::path& root) {
    std::error_code unknown;
    const std::wstring absolute = std::filesystem::absolute(root, unknown).native();
    // The prefix lifts the length limit but also turns off path normalisation, so the path must be
    // absolute first; a path that already has the prefix is left alone.
    RemoveLongPath(absolute.starts_with(L"\\\\?\\") ? absolute : L"\\\\?\\" + absolute);
}

} // namespace pondmark::test
