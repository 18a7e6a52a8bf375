#pragma once

#include <cstdint>

namespace pondmark::platform {

// Which file or folder a path leads to, however it was reached: two paths with the same identity
// lead to the same thing (through a link, say, or as two names of one file).
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    // A default identity names nothing: no file system gives inode 0 to a file.
    bool Known() const { return Inode != 0; }

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

} // namespace pondmark::platform
