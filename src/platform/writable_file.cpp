#include "platform/writable_file.h"

#include <utility>

// What the files written do alike on every system; the calls that create, write, flush and
// rename are each system's own.

namespace pondmark::platform {

WritableFile::WritableFile(WritableFile&& other) noexcept : handle_(other.handle_), owned_(other.owned_) {
    other.handle_ = kNoHandle;
}

TReplacementFile::TReplacementFile(TReplacementFile&& other) noexcept
    : file_(std::move(other.file_)), fresh_(std::move(other.fresh_)), target_(std::move(other.target_)),
      committed_(other.committed_) {
    other.committed_ = true;
}

void TReplacementFile::Write(std::string_view bytes, std::error_code& error) {
    synced_ = false;
    file_.Write(bytes, error);
}

void TReplacementFile::SyncAndClose(std::error_code& error) {
    error.clear();
    if (!synced_)
        file_.Sync(error);
    if (!error)
        file_.Close(error);
}

} // namespace pondmark::platform
