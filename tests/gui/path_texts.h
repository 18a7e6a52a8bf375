#pragma once

#include <QString>

#include <filesystem>
#include <string>

#include "format/long_path.h"
#include "platform/long_path_style.h"
#include "platform/path_separator.h"
#include "platform/path_text.h"
#include "widgets/qt_path.h"

namespace pondmark::test {

// A path with the system's separators between its names, as the windows make every path they
// are given: "C:\Temp\x\a.txt" of "C:\Temp\x" / "a.txt" and of "C:\Temp\x/a.txt" alike.
inline std::filesystem::path NativePath(std::filesystem::path path) {
    return path.make_preferred();
}

// The path as a window shows it.
inline QString ShownPath(const std::filesystem::path& path) {
    return QStringOfPath(NativePath(path));
}

// The path as the program's text, as a dialog hands it on and a message or a log holds it.
inline std::string PathText(const std::filesystem::path& path) {
    return platform::TextOfPath(NativePath(path));
}

// The same with the long-path prefix that a Windows run puts before what it opens.
inline std::string LongPathText(const std::filesystem::path& path) {
    return (platform::kUsesLongPathPrefixes ? std::string(kLongPathPrefix) : std::string()) + PathText(path);
}

// A folder's path as the grids and logs show it, the separator at its end.
inline std::string FolderText(const std::filesystem::path& folder) {
    return PathText(folder) + platform::kPathSeparator;
}

} // namespace pondmark::test
