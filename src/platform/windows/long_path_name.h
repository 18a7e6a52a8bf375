#pragma once

// Every path handed to a Windows file call goes through here, so that neither its length nor
// its spelling limits what can be opened: "\\?\C:\..." for a drive, "\\?\UNC\server\share\..."
// for a share. Such a path skips Windows' own tidying, so it is tidied first: made absolute
// against the current folder, "/" turned into "\", "." and ".." resolved.
#include <filesystem>
#include <string>
#include <string_view>

namespace pondmark::platform::windows {

std::wstring LongPathName(std::wstring_view path);
// Of the program's text of a path (UTF-8), and of a std::filesystem::path.
std::wstring LongPathOfText(std::string_view path);
inline std::wstring LongPathOfPath(const std::filesystem::path& path) {
    return LongPathName(path.native());
}

} // namespace pondmark::platform::windows
