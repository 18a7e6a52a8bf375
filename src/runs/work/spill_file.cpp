/*
 * Puts bytes in a file through a buffer of held writes and reads them back through a separate
 * read-only object, which Rewind sets up and Read needs; ReadBack does both in a loop.
 */
#include "runs/work/spill_file.h"

#include <cstdint>
#include <vector>

namespace pondmark {
namespace {

// The spill is never named: only its owner reads it, and it goes with the run.
constexpr platform::TPermissions kOwnerOnly = 0600;

} // namespace

TSpillFile::TSpillFile(const std::shared_ptr<const platform::TOutputFolder>& folder, std::error_code& error)
    : out_(platform::TReplacementFile::CreateIn(folder, ".pondmark-spill", kOwnerOnly, error)) {}

void TSpillFile::ReadBack(const std::function<void(std::string_view piece)>& piece, std::error_code& error) {
    Rewind(error);
    std::vector<std::uint8_t> buffer(platform::THeldWrites::kHeldWriteBytes);
    while (!error) {
        const std::size_t read = Read(buffer, error);
        if (read > 0)
            piece(std::string_view(reinterpret_cast<const char*>(buffer.data()), read));
        // A short read ends the loop, at the end or on a failure; a spill of exactly one buffer
        // takes a second read, of 0 bytes.
        if (read < buffer.size())
            return;
    }
}

void TSpillFile::Rewind(std::error_code& error) {
    // Bytes still held must reach the file before it is read, or its end would be missing.
    error = out_.WriteHeld();
    if (!error)
        written_ = out_.File().ReadBack(error);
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
