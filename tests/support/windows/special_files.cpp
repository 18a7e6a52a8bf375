/*
 * Throws for pipes and sockets and answers false for a device, while an entry not to open is a new
 * file whose unshared handle is held from constructor to destructor. The deep tree is made through
 * an absolute long path, but the list returned is built from the root as the caller gave it.
 */
#include "support/special_files.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/path_text.h"

namespace pondmark::test {

// Windows keeps named pipes and sockets out of folders, so no test of them can run there.
void MakeFifo(const std::filesystem::path& name) {
    throw std::runtime_error("no named pipe can be made in a folder on Windows: " + platform::TextOfPath(name));
}

void MakeSocket(const std::filesystem::path& name) {
    throw std::runtime_error("no socket can be made in a folder on Windows: " + platform::TextOfPath(name));
}

// Nor has a folder of Windows' any device in it.
bool MakeBlockDevice(const std::filesystem::path&) {
    return false;
}

TEntryNotToOpen::TEntryNotToOpen(const std::filesystem::path& name) {
    // No sharing is granted, so another open for reading or writing fails while the handle lives;
    // a name already taken makes this fail.
    held_ =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held_ == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot make " + platform::TextOfPath(name));
}

TEntryNotToOpen::~TEntryNotToOpen() {
    // A constructor that throws never gets here, so the handle is a valid one.
    CloseHandle(held_);
}

std::vector<std::string> MakeDeepTree(const std::filesystem::path& root, int levels, int nameLength) {
    std::vector<std::string> files;
    std::string path = platform::TextOfPath(root);
    // The prefix lifts the usual path limit but also turns off normalization, hence the absolute
    // path and the backslashes below.
    std::wstring longPath = L"\\\\?\\" + std::filesystem::absolute(root).native();
    for (int level = 0; level < levels; ++level) {
        const std::string name(static_cast<std::size_t>(nameLength), static_cast<char>('0' + level % 10));
        // Widening char by char is enough, as the name holds only digits: level 12 with a length
        // of 3 gives "222".
        longPath += L"\\" + std::wstring(name.begin(), name.end());
        path += "\\" + name;
        // A folder that cannot be made shows up as a failure to create the file in it.
        CreateDirectoryW(longPath.c_str(), nullptr);
        const HANDLE file = CreateFileW((longPath + L"\\f.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        const std::string text = std::to_string(level);
        DWORD written = 0;
        const bool wrote = file != INVALID_HANDLE_VALUE &&
                           WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                           written == text.size();
        // Closed before the throw, so that a failed write leaves no handle open.
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        if (!wrote)
            throw std::runtime_error("cannot write a file " + std::to_string(level) + " levels deep");
        files.push_back(path + "\\f.txt");
    }
    return files;
}

} // namespace pondmark::test
