#pragma once

#include <filesystem>
#include <string_view>

namespace pondmark::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes `bytes` to a file of that name in the folder and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

    // A file of `size` zero bytes that takes no room on a file system with holes.
    std::filesystem::path WriteSparse(std::string_view name, std::uintmax_t size) const;

private:
    std::filesystem::path path_;
};

} // namespace pondmark::test
