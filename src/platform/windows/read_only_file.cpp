#include "platform/read_only_file.h"

#include <algorithm>

#include "platform/directory_listing.h"
#include "platform/windows/folder_paths.h"
#include "platform/windows/handle_facts.h"
#include "platform/windows/long_path_name.h"
#include "platform/windows/wide_text.h"

namespace pondmark::platform {
namespace {

using windows::LastError;

// Reads are handed to the system in pieces a DWORD can count.
constexpr std::size_t kLargestRead = 1u << 30;

std::wstring LongPathOf(const TFileLocation& file) {
    if (const TOpenFolder* folder = file.Folder())
        return windows::FolderPathOf(folder->Handle()) + windows::WideFromUtf8(file.NameInFolder());
    return windows::LongPathOfPath(file.Path());
}

} // namespace

void ReadOnlyFile::Close() {
    if (owned_ && handle_ != kNoHandle)
        CloseHandle(handle_);
    handle_ = kNoHandle;
}

ReadOnlyFile ReadOnlyFile::Open(const TFileLocation& file, std::error_code& error) {
    // Others may go on reading, writing, renaming and deleting the file while it is read; a change
    // in its length or time stamp is seen by the callers that care.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN |
                        (file.FollowsLink() ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    windows::THandle handle(CreateFileW(LongPathOf(file).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        flags, nullptr));
    if (handle && !file.FollowsLink() && windows::IsLinkHandle(handle.Get())) {
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return {};
    }
    return OfNewHandle(handle ? handle.Release() : INVALID_HANDLE_VALUE, file.Folder(), error);
}

ReadOnlyFile ReadOnlyFile::OfNewHandle(TNativeHandle newHandle, const TOpenFolder*, std::error_code& error) {
    windows::THandle handle(newHandle);
    if (!handle) {
        error = LastError();
        return {};
    }
    const std::optional<TFileFacts> facts = windows::FactsOfHandle(handle.Get(), error);
    if (!facts)
        return {};
    return ReadOnlyFile(handle.Release(), *facts, true);
}

ReadOnlyFile ReadOnlyFile::StandardInput(std::error_code& error) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return {};
    }
    const std::optional<TFileFacts> facts = windows::FactsOfHandle(input, error);
    if (!facts)
        return {};
    return ReadOnlyFile(input, *facts, false);
}

std::optional<TFileFacts> ReadOnlyFile::CurrentFacts(std::error_code& error) const {
    return windows::FactsOfHandle(handle_, error);
}

// Every file is opened for reading front to back already (FILE_FLAG_SEQUENTIAL_SCAN).
void ReadOnlyFile::Rewind(std::error_code& error) {
    error.clear();
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN))
        error = LastError();
}

void ReadOnlyFile::AdviseSequentialReading() {}

// A pipe's read waits inside the system, where a stop cannot reach it; the writer's end of the
// pipe ends it.
std::size_t ReadOnlyFile::Read(std::span<std::uint8_t> into, std::error_code& error, const std::atomic<bool>* stop) {
    error.clear();
    std::size_t done = 0;
    while (done < into.size()) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed) && facts_.Kind == TFileKind::Fifo) {
            error = std::make_error_code(std::errc::operation_canceled);
            break;
        }
        const DWORD asked = static_cast<DWORD>(std::min(into.size() - done, kLargestRead));
        DWORD got = 0;
        if (!ReadFile(handle_, into.data() + done, asked, &got, nullptr)) {
            const DWORD failure = GetLastError();
            // The writer of a pipe closing its end is the pipe's end, not a failure.
            if (failure != ERROR_BROKEN_PIPE && failure != ERROR_HANDLE_EOF)
                error = windows::ErrorOf(failure);
            break;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

std::optional<TFileFacts> FileFactsOf(const TFileLocation& file, std::error_code& error) {
    if (file.ListedFacts()) {
        error.clear();
        return file.ListedFacts();
    }
    // Looking needs no right to read.
    const windows::THandle handle = windows::OpenPath(LongPathOf(file), FILE_READ_ATTRIBUTES, file.FollowsLink());
    if (!handle) {
        error = LastError();
        return std::nullopt;
    }
    std::optional<TFileFacts> facts = windows::FactsOfHandle(handle.Get(), error);
    if (facts && !file.FollowsLink() && windows::IsLinkHandle(handle.Get()))
        facts->Kind = TFileKind::Other;
    return facts;
}

} // namespace pondmark::platform
