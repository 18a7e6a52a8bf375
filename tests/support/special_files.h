#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pondmark::test {

// A named pipe; a socket bound to a name (no one listens on it once it is made).
void MakeFifo(const std::filesystem::path& name);
void MakeSocket(const std::filesystem::path& name);
// A block device node (of the first loop device), which only root may make; false when it cannot
// be made here.
bool MakeBlockDevice(const std::filesystem::path& name);

// An entry that a listing must name without opening it, for as long as this lives: on POSIX a
// named pipe without a writer, whose opening waits for good; on Windows, which makes no pipe in a
// folder, a file held open without sharing, whose opening fails.
class TEntryNotToOpen {
public:
    explicit TEntryNotToOpen(const std::filesystem::path& name);
    ~TEntryNotToOpen();
    TEntryNotToOpen(const TEntryNotToOpen&) = delete;
    TEntryNotToOpen& operator=(const TEntryNotToOpen&) = delete;

private:
    void* held_ = nullptr; // Windows' handle of the file
};

// Opens the pipe for writing in the background, once something opens it for reading, and
// writes `bytes` into it and closes it.
void WriteIntoFifoInBackground(const std::filesystem::path& name, std::string_view bytes);

// Folders `levels` deep below `root`, each named by `nameLength` copies of a digit, each holding a
// file "f.txt" with its level as text; deeper than any path the system can open at once. Returns
// the files' whole paths, top first.
std::vector<std::string> MakeDeepTree(const std::filesystem::path& root, int levels, int nameLength);

} // namespace pondmark::test
