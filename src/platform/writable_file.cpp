/*
 * Keeps the state that decides when a replacement file may take its target's name. A write or skip
 * clears the marks for ended and synced; EndWriting sets the first and PutOnDisk the second once
 * its flush succeeds. Commit and CommitName both go through Name, and Commit then flushes the
 * folder as well.
 */
#include "platform/writable_file.h"

#include <utility>

// What the files written do alike on every system; the calls that create, write, flush and
// rename are each system's own.

namespace pondmark::platform {

WritableFile::WritableFile(WritableFile&& other) noexcept : handle_(other.handle_), owned_(other.owned_) {
    other.handle_ = kNoHandle;
}

TReplacementFile::TReplacementFile(TReplacementFile&& other) noexcept
    : file_(std::move(other.file_)), folder_(std::move(other.folder_)), fresh_(std::move(other.fresh_)),
      target_(std::move(other.target_)), permissions_(other.permissions_), committed_(other.committed_),
      synced_(other.synced_), endsInHole_(other.endsInHole_), ended_(other.ended_), written_(other.written_) {
    // Counts the moved-from object as committed, so its destructor leaves the file on disk to the
    // new owner.
    other.committed_ = true;
}

TReplacementFile TReplacementFile::NotOpen(std::shared_ptr<const TOutputFolder> folder) {
    return TReplacementFile(WritableFile(kNoHandle, true), std::move(folder), {}, {}, 0);
}

void TReplacementFile::Write(std::string_view bytes, std::error_code& error) {
    synced_ = false;
    ended_ = false;
    endsInHole_ = false;
    file_.Write(bytes, error);
}

void TReplacementFile::Skip(std::uint64_t bytes, std::error_code& error) {
    synced_ = false;
    ended_ = false;
    // A skip only moves the position: 100 bytes written and 50 skipped stay 100 long until EndHere
    // makes them 150.
    endsInHole_ = true;
    file_.Skip(bytes, error);
}

void TReplacementFile::EndWriting(std::error_code& error, TFlushGroup* flushes) {
    error.clear();
    // A file whose last bytes were skipped is made to end after them.
    if (endsInHole_) {
        file_.EndHere(error);
        if (error)
            return;
        endsInHole_ = false;
    }
    written_ = flushes != nullptr ? flushes->Written(file_) : 0;
    ended_ = true;
}

void TReplacementFile::PutOnDisk(std::error_code& error, TFlushGroup* flushes) {
    if (!ended_) {
        EndWriting(error, flushes);
        if (error)
            return;
    }
    if (flushes != nullptr)
        flushes->Flush(file_, written_, error);
    else
        file_.Sync(error);
    if (!error)
        synced_ = true;
}

void TReplacementFile::Commit(std::error_code& error) {
    Name(TExisting::Replace, error);
    // Flushed after the rename, since the new name must be in the folder first; an error here
    // therefore comes with the target already replaced.
    if (!error && folder_)
        folder_->Flush(error);
}

void TReplacementFile::CommitName(TExisting existing, std::error_code& error) {
    Name(existing, error);
}

} // namespace pondmark::platform
