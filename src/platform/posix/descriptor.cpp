/*
 * Wraps the POSIX calls for opening and closing descriptors, and turns a status into the file
 * facts used elsewhere. Failures stay in errno, so LastError has to run before another call can
 * overwrite it. FactsOfStatus takes the kind from KindOf and needs the handle for a block device
 * alone, whose length the status does not give.
 */
#include "platform/posix/descriptor.h"

#include <cerrno>
#include <unistd.h>

#include "platform/directory_listing.h"
#include "platform/posix/pseudo_file_system.h"

namespace pondmark::platform::posix {

std::error_code LastError() {
    return {errno, std::system_category()};
}

int OpenAt(int folder, const char* name, int flags, mode_t mode) {
    return RetriedOnInterrupt([&] { return openat(folder, name, flags, mode); });
}

void CloseDescriptor(int handle) {
    // A negative handle means nothing is open, as in an empty or released TDescriptor.
    if (handle >= 0)
        close(handle);
}

TFileKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return TFileKind::Regular;
    if (S_ISDIR(mode))
        return TFileKind::Directory;
    if (S_ISFIFO(mode))
        return TFileKind::Fifo;
    if (S_ISSOCK(mode))
        return TFileKind::Socket;
    if (S_ISCHR(mode))
        return TFileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return TFileKind::BlockDevice;
    return TFileKind::Other;
}

TFileFacts FactsOfStatus(const struct stat& info, int handle) {
    TFileFacts facts;
    facts.Kind = KindOf(info.st_mode);
    facts.Size =
        facts.Kind == TFileKind::BlockDevice && handle >= 0 ? BlockDeviceLength(handle).value_or(0) : info.st_size;
    facts.Identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    facts.ModifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    facts.Permissions = static_cast<std::uint32_t>(info.st_mode & 07777);
    // Allocated blocks are counted in units of 512 bytes: a file of 1048576 bytes with 8 blocks
    // occupies 4096, so it is sparse.
    facts.Sparse = S_ISREG(info.st_mode) && static_cast<std::int64_t>(info.st_blocks) * 512 < info.st_size;
    return facts;
}

bool IsOnPseudoFileSystem(const TOpenFolder* folder, const struct stat& info, int handle) {
    if (folder != nullptr && folder->Identity().Device == static_cast<std::uint64_t>(info.st_dev))
        return folder->OnPseudoFileSystem();
    return IsOnPseudoFileSystem(handle);
}

} // namespace pondmark::platform::posix
