#include "platform/windows/handle_facts.h"

namespace pondmark::platform::windows {
namespace {

constexpr std::int64_t kIntervalsFrom1601To1970 = 116444736000000000;

} // namespace

THandle& THandle::operator=(THandle&& other) noexcept {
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

bool IsLinkHandle(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

std::int64_t NanosecondsSince1970(const FILETIME& stamp) {
    const std::int64_t intervals =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime);
    return (intervals - kIntervalsFrom1601To1970) * 100;
}

std::optional<TFileFacts> FactsOfHandle(HANDLE handle, std::error_code& error) {
    TFileFacts facts;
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
        if (written < size) {
            path.resize(written);
            return path;
        }
        size = written;
    }
    return {};
}

} // namespace pondmark::platform::windows
