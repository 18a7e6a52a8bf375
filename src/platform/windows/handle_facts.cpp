/*
 * Opens files, folders and links by long path and reads what the system tells of an open handle:
 * its kind, size, identity and time of change, its path, or where a link leads. A THandle owns
 * what was opened, while the query functions borrow a plain HANDLE and leave it open. A caller
 * that must tell links apart opens without following them and asks IsLinkHandle first, since the
 * facts alone do not show a link.
 */
#include "platform/windows/handle_facts.h"

#include <winioctl.h>

#include <cstring>
#include <vector>

#include "platform/windows/wide_text.h"

namespace pondmark::platform::windows {
namespace {

// Counted in steps of 100 ns, so 10,000,000 of them make a second.
constexpr std::int64_t kIntervalsFrom1601To1970 = 116444736000000000;

// The reparse data of a link, as FSCTL_GET_REPARSE_POINT gives it: the tag (4 bytes) and two
// more fields (4), then the substitute name's offset and length in bytes (2 and 2) in the path
// buffer, which begins 20 bytes in for a symbolic link (after the print name's fields and the
// flags) and 16 bytes in for a junction.
constexpr std::size_t kSubstituteNameAt = 8;
constexpr std::size_t kSymbolicLinkPathsAt = 20;
constexpr std::size_t kJunctionPathsAt = 16;
constexpr DWORD kMostReparseBytes = 16 * 1024;

// Does not check bounds: the caller makes sure that both bytes at `at` were filled.
std::size_t FieldAt(const std::vector<unsigned char>& data, std::size_t at) {
    USHORT value = 0;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

} // namespace

THandle& THandle::operator=(THandle&& other) noexcept {
    // Without this check a move onto itself would close the handle and then keep it.
    if (this != &other) {
        if (handle_ != nullptr)
            CloseHandle(handle_);
        handle_ = other.Release();
    }
    return *this;
}

THandle::~THandle() {
    if (handle_ != nullptr)
        CloseHandle(handle_);
}

// The caller must close the handle from here on; the destructor then finds null and does nothing.
HANDLE THandle::Release() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
}

THandle OpenPath(const std::wstring& longPath, DWORD access, bool followLinks) {
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return THandle(CreateFileW(longPath.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, flags, nullptr));
}

// A failed query also gives false.
bool IsLinkHandle(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

std::optional<std::string> LinkTargetOfHandle(HANDLE link, std::error_code& error) {
    std::vector<unsigned char> data(kMostReparseBytes);
    DWORD got = 0;
    if (!DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(), kMostReparseBytes, &got, nullptr)) {
        error = LastError();
        return std::nullopt;
    }
    ULONG tag = 0;
    std::memcpy(&tag, data.data(), sizeof tag);
    const std::size_t paths = tag == IO_REPARSE_TAG_SYMLINK ? kSymbolicLinkPathsAt : kJunctionPathsAt;
    // The substitute name is what the system goes to: a relative link's target as written, the
    // absolute path of any other.
    const std::size_t offset = got >= paths ? FieldAt(data, kSubstituteNameAt) : 0;
    const std::size_t length = got >= paths ? FieldAt(data, kSubstituteNameAt + 2) : 0;
    // Keeps the copy below within the bytes received: a junction's name at offset 0 with length 48
    // needs 16 + 0 + 48 = 64 of them.
    if ((tag != IO_REPARSE_TAG_SYMLINK && tag != IO_REPARSE_TAG_MOUNT_POINT) || got < paths ||
        paths + offset + length > got) {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    // The length is in bytes, and a wchar_t has two here: 48 bytes make 24 characters.
    std::wstring target(length / sizeof(wchar_t), L'\0');
    std::memcpy(target.data(), data.data() + paths + offset, target.size() * sizeof(wchar_t));
    error.clear();
    return Utf8FromWide(target);
}

std::int64_t NanosecondsSince1970(const FILETIME& stamp) {
    const std::int64_t intervals =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime);
    return (intervals - kIntervalsFrom1601To1970) * 100;
}

std::optional<TFileFacts> FactsOfHandle(HANDLE handle, std::error_code& error) {
    TFileFacts facts;
    // Pipes and character devices are answered by kind alone; their other facts keep their
    // defaults.
    switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE:
        facts.Kind = TFileKind::Fifo;
        error.clear();
        return facts;
    case FILE_TYPE_CHAR:
        facts.Kind = TFileKind::CharacterDevice;
        error.clear();
        return facts;
    default:
        break;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        error = LastError();
        return std::nullopt;
    }
    // A link opened itself comes out as a folder or a regular file, by its directory attribute.
    facts.Kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TFileKind::Directory : TFileKind::Regular;
    facts.Size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    facts.Identity = {info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    facts.ModifiedNanoseconds = NanosecondsSince1970(info.ftLastWriteTime);
    error.clear();
    return facts;
}

std::wstring PathOfHandle(HANDLE handle) {
    DWORD size = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    while (size > 0) {
        std::wstring path(size, L'\0');
        const DWORD written =
            GetFinalPathNameByHandleW(handle, path.data(), size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        // A call that fits returns the length without the ending null, a shorter buffer the size
        // needed with it: for \\?\C:\a first 9, then 8. A failure returns 0, which ends in an
        // empty path from either call.
        if (written < size) {
            path.resize(written);
            return path;
        }
        size = written;
    }
    return {};
}

} // namespace pondmark::platform::windows
