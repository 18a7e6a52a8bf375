#include "runs/work/spill_file.h"

#include <cstdint>
#include <vector>

namespace pondmark {
namespace {

// Enough that the writes, and the reads back, are few.
constexpr std::size_t kHeldBytes = 64 * 1024;

// The spill is never named: only its owner reads it, and it goes with the run.
constexpr platform::TPermissions kOwnerOnly = 0600;

} // namespace

TSpillFile::TSpillFile(const std::shared_ptr<const platform::TOutputFolder>& folder, std::error_code& error)
    : file_(platform::TReplacementFile::CreateIn(folder, ".pondmark-spill", kOwnerOnly, error)) {
    held_.reserve(kHeldBytes);
}

void TSpillFile::Write(std::string_view bytes) {
    if (held_.size() + bytes.size() > kHeldBytes)
        WriteHeld();
    if (bytes.size() >= kHeldBytes) {
        if (!error_)
            file_.Write(bytes, error_);
        return;
    }
    held_.append(bytes);
}

void TSpillFile::WriteHeld() {
    if (!error_ && !held_.empty())
        file_.Write(held_, error_);
    held_.clear();
}

void TSpillFile::ReadBack(const std::function<void(std::string_view piece)>& piece, std::error_code& error) {
    Rewind(error);
    std::vector<std::uint8_t> buffer(kHeldBytes);
    while (!error) {
        const std::size_t read = Read(buffer, error);
        if (read > 0)
            piece(std::string_view(reinterpret_cast<const char*>(buffer.data()), read));
        if (read < buffer.size())
            return;
    }
}

void TSpillFile::Rewind(std::error_code& error) {
    WriteHeld();
    error = error_;
    if (!error)
        written_ = file_.ReadBack(error);
}

std::size_t TSpillFile::Read(std::span<std::uint8_t> into, std::error_code& error) {
    error.clear();
    if (!written_.IsOpen()) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return 0;
    }
    return written_.Read(into, error);
}

} // namespace pondmark
