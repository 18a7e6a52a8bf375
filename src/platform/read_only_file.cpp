#include "platform/read_only_file.h"

// What a file open for reading does alike on every system; the opening and closing are each
// system's own.

namespace pondmark::platform {

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : handle_(other.handle_), facts_(other.facts_), owned_(other.owned_) {
    other.handle_ = kNoHandle;
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        facts_ = other.facts_;
        owned_ = other.owned_;
        other.handle_ = kNoHandle;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    Close();
}

} // namespace pondmark::platform
