#pragma once

#include <cstdint>

#include "platform/file_identity.h"

namespace pondmark::platform {

enum class TFileKind { Regular, Directory, Fifo, Socket, CharacterDevice, BlockDevice, Other };

// What the file system says about a file, links followed.
struct TFileFacts {
    TFileKind Kind = TFileKind::Other;
    // In bytes: the directory entry's length, a block device's own length.
    std::int64_t Size = 0;
    FileIdentity Identity;
    // The last modification, in nanoseconds since the epoch.
    std::int64_t ModifiedNanoseconds = 0;
    // Who may read, write and run it, as POSIX permission bits (0644); 0 where the system has none.
    std::uint32_t Permissions = 0;
    // The file system keeps fewer bytes for it than its length: it has holes, which read as zeros.
    bool Sparse = false;
    // On a file system that the kernel makes up as it is read (proc, sysfs and the like): the
    // lengths it lists are not the lengths of the files' contents.
    bool OnPseudoFileSystem = false;
};

// A file whose length is known and is zero: an empty regular file on a real file system.
inline bool IsKnownEmptyFile(const TFileFacts& facts) {
    return facts.Kind == TFileKind::Regular && facts.Size == 0 && !facts.OnPseudoFileSystem;
}

} // namespace pondmark::platform
