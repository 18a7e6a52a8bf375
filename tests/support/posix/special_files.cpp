/*
 * Makes each entry with direct system calls; a pipe or socket that fails throws with the system's
 * error text, while a block device that fails is only reported as false. The deep tree is built
 * one level at a time relative to an open folder descriptor, so no call after the first open is
 * given the growing path.
 */
#include "support/special_files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace pondmark::test {

void MakeFifo(const std::filesystem::path& name) {
    if (mkfifo(name.c_str(), 0644) != 0)
        throw std::runtime_error("mkfifo " + name.string() + ": " + std::strerror(errno));
}

TEntryNotToOpen::TEntryNotToOpen(const std::filesystem::path& name) {
    MakeFifo(name);
}

TEntryNotToOpen::~TEntryNotToOpen() = default;

void MakeSocket(const std::filesystem::path& name) {
    const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The struct starts zeroed and the copy leaves out the last byte, so the path stays
    // zero-terminated.
    std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
    const bool bound = bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing does not unlink: the name that bind made stays in the folder.
    close(handle);
    if (!bound)
        throw std::runtime_error("bind " + name.string() + ": " + std::strerror(errno));
}

bool MakeBlockDevice(const std::filesystem::path& name) {
    constexpr unsigned kLoopMajor = 7;
    return mknod(name.c_str(), S_IFBLK | 0600, makedev(kLoopMajor, 0)) == 0;
}

std::vector<std::string> MakeDeepTree(const std::filesystem::path& root, int levels, int nameLength) {
    std::vector<std::string> files;
    std::string path = root.string();
    int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < levels && folder >= 0; ++level) {
        const std::string name(static_cast<std::size_t>(nameLength), static_cast<char>('0' + level % 10));
        mkdirat(folder, name.c_str(), 0755);
        const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Only the newest folder stays open, so the depth does not use up descriptors.
        close(folder);
        folder = sub;
        path += "/" + name;
        // If the new folder could not be opened, its descriptor is -1 and this open fails too, so
        // the throw below covers both.
        const int file = openat(folder, "f.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string text = std::to_string(level);
        if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("cannot write a file " + std::to_string(level) + " levels deep");
        close(file);
        files.push_back(path + "/f.txt");
    }
    if (folder >= 0)
        close(folder);
    return files;
}

} // namespace pondmark::test
