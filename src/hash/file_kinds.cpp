/*
 * Decides which kinds of file a digest may read, given who chose the file, and words the refusals.
 * DigestReads holds the whole policy; the test for walks asks it with the Walked origin instead of
 * keeping a list of its own, so the two cannot drift apart. The skip message and the exception
 * both take their wording from NotRegularFileText.
 */
#include "hash/file_kinds.h"

namespace pondmark {

using platform::TFileKind;
using platform::TFileOrigin;

bool DigestReads(TFileOrigin origin, TFileKind kind) {
    switch (kind) {
    case TFileKind::Fifo:
        return origin == TFileOrigin::Named;
    case TFileKind::BlockDevice:
        return origin != TFileOrigin::Walked;
    case TFileKind::Socket:
    case TFileKind::CharacterDevice:
        return false;
    // Folders land here along with regular files, so true does not mean that there are bytes to
    // read: a caller that may meet a folder must tell it apart itself.
    default:
        return true;
    }
}

bool IsSkippedByWalks(TFileKind kind) {
    return !DigestReads(TFileOrigin::Walked, kind);
}

std::string NotRegularFileText(TFileKind kind) {
    switch (kind) {
    case TFileKind::Fifo:
        return "not a regular file (FIFO)";
    case TFileKind::Socket:
        return "not a regular file (socket)";
    case TFileKind::CharacterDevice:
        return "not a regular file (character device)";
    case TFileKind::BlockDevice:
        return "not a regular file (block device)";
    case TFileKind::Directory:
        return "not a regular file (folder)";
    default:
        return "not a regular file";
    }
}

std::string SkippedFileMessage(TFileKind kind, std::string_view name) {
    return "skipped, " + NotRegularFileText(kind) + ": " + std::string(name);
}

ENotRegularFile::ENotRegularFile(const TNameInMessage& name, TFileKind kind)
    : EInOutError(0, "Unable to digest \"" + name.Text() + "\": " + NotRegularFileText(kind)), Kind(kind) {}

} // namespace pondmark
