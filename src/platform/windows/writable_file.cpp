#include "platform/writable_file.h"

#include <algorithm>
#include <random>

#include "platform/windows/handle_facts.h"
#include "platform/windows/long_path_name.h"

namespace pondmark::platform {
namespace {

using windows::LastError;

constexpr std::size_t kLargestWrite = 1u << 30;

// Where a target that is a link leads; the target itself otherwise, or when it is not there.
std::wstring ResolvedTarget(const std::filesystem::path& target) {
    const std::wstring path = windows::LongPathOfPath(target);
    const windows::THandle existing = windows::OpenPath(path, FILE_READ_ATTRIBUTES);
    if (!existing)
        return path;
    const std::wstring resolved = windows::PathOfHandle(existing.Get());
    return resolved.empty() ? path : resolved;
}

// A name beside the target that no other file has: ".NAME." and random letters, NAME cut so that
// the new name is never too long for the folder.
std::wstring FreshNameBeside(const std::wstring& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t kNameCharactersKept = 200;
    const std::size_t nameStart = target.rfind(L'\\') + 1;
    std::wstring name = target.substr(0, nameStart) + L".";
    name.append(target, nameStart, kNameCharactersKept).push_back(L'.');
    for (int i = 0; i < 8; ++i)
        name += kLetters[random() % (sizeof kLetters / sizeof kLetters[0] - 1)];
    return name;
}

// Read too, so that what was written can be read back through the same handle.
HANDLE CreateForWriting(const std::wstring& path, DWORD disposition) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A new file beside `target` under a name no other file has, which goes to `fresh`;
// INVALID_HANDLE_VALUE with `error` set when none can be made.
HANDLE CreateBeside(const std::wstring& target, std::wstring& fresh, std::error_code& error) {
    for (int attempt = 0;; ++attempt) {
        fresh = FreshNameBeside(target);
        HANDLE handle = CreateForWriting(fresh, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) {
            error.clear();
            return handle;
        }
        const DWORD failure = GetLastError();
        if ((failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) || attempt == 100) {
            error = windows::ErrorOf(failure);
            return INVALID_HANDLE_VALUE;
        }
    }
}

} // namespace

WritableFile::~WritableFile() {
    if (owned_ && handle_ != kNoHandle)
        CloseHandle(handle_);
}

WritableFile WritableFile::Create(const std::filesystem::path& name, std::error_code& error) {
    HANDLE handle = CreateForWriting(windows::LongPathOfPath(name), CREATE_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return WritableFile(kNoHandle, true);
    }
    error.clear();
    return WritableFile(handle, true);
}

WritableFile WritableFile::StandardOutput() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return WritableFile(output == INVALID_HANDLE_VALUE ? kNoHandle : output, false);
}

void WritableFile::Write(std::string_view bytes, std::error_code& error) {
    error.clear();
    if (handle_ == kNoHandle) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return;
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kLargestWrite)), &written,
                       nullptr)) {
            error = LastError();
            return;
        }
        bytes.remove_prefix(written);
    }
}

// Moved past, the bytes read as zeros; the file is not made sparse, so they take room on the disk.
// Windows has no call that starts a file's write-back without waiting for it.
void WritableFile::StartPuttingOnDisk(std::uint64_t, std::uint64_t) {}

void WritableFile::Skip(std::uint64_t bytes, std::error_code& error) {
    error.clear();
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(bytes);
    if (!SetFilePointerEx(handle_, distance, nullptr, FILE_CURRENT))
        error = LastError();
}

void WritableFile::EndHere(std::error_code& error) {
    error.clear();
    if (!SetEndOfFile(handle_))
        error = LastError();
}

void WritableFile::Sync(std::error_code& error) {
    error.clear();
    if (!FlushFileBuffers(handle_))
        error = LastError();
}

// Windows flushes a file's bytes and its metadata alike.
void WritableFile::SyncData(std::error_code& error) {
    Sync(error);
}

void WritableFile::Close(std::error_code& error) {
    error.clear();
    if (handle_ != kNoHandle && owned_ && !CloseHandle(handle_))
        error = LastError();
    handle_ = kNoHandle;
}

TReplacementFile::~TReplacementFile() {
    if (committed_ || fresh_.empty())
        return;
    std::error_code ignored;
    file_.Close(ignored);
    DeleteFileW(fresh_.c_str());
}

TReplacementFile TReplacementFile::Create(const std::filesystem::path& target, std::error_code& error) {
    const std::wstring resolved = ResolvedTarget(target);
    std::wstring fresh;
    HANDLE handle = CreateBeside(resolved, fresh, error);
    if (handle == INVALID_HANDLE_VALUE)
        return NotOpen(nullptr);
    return TReplacementFile(WritableFile(handle, true), nullptr, fresh, resolved, 0);
}

// Windows has no permission bits to give: a new file takes what its folder passes on.
TReplacementFile TReplacementFile::CreateIn(std::shared_ptr<const TOutputFolder> folder, const std::string& name,
                                            TPermissions, std::error_code& error) {
    if (!IsSingleName(name)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return NotOpen(std::move(folder));
    }
    const std::wstring target = windows::LongPathOfText(folder->PathOf(name));
    std::wstring fresh;
    HANDLE handle = CreateBeside(target, fresh, error);
    if (handle == INVALID_HANDLE_VALUE)
        return NotOpen(std::move(folder));
    return TReplacementFile(WritableFile(handle, true), std::move(folder), fresh, target, 0);
}

// Windows drops no single file's pages on request; the flush puts them on the disk, and the
// read that verifies a copy may still be served from memory.
void TReplacementFile::SyncAndEvict(std::error_code& error, TFlushGroup* flushes) {
    PutOnDisk(error, flushes);
}

ReadOnlyFile TReplacementFile::ReadBack(std::error_code& error) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file_.handle_, start, nullptr, FILE_BEGIN)) {
        error = LastError();
        return {};
    }
    const std::optional<TFileFacts> facts = windows::FactsOfHandle(file_.handle_, error);
    if (!facts)
        return {};
    return ReadOnlyFile(file_.handle_, *facts, false);
}

void TReplacementFile::Complete(std::error_code& error) {
    error.clear();
    if (!synced_)
        PutOnDisk(error, nullptr);
}

// A rename replaces a link of the target's name itself, never what it leads to.
void TReplacementFile::Name(TExisting existing, std::error_code& error) {
    const bool replacing = existing == TExisting::Replace;
    Complete(error);
    if (!error)
        file_.Close(error);
    if (error)
        return;
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replacing ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW(fresh_.c_str(), target_.c_str(), flags)) {
        error = LastError();
        return;
    }
    committed_ = true;
}

} // namespace pondmark::platform
