/*
 * Splits a folder into a Windows long-path prefix and the rest, and later takes that prefix off
 * again for display; the prefix handed back decides how much is cut.
 */
#include "format/long_path.h"

#include <algorithm>

#include "platform/long_path_style.h"

namespace pondmark {

TPrefixedFolder PrefixFolderForWindows(std::string folder) {
    if (folder.find("\\\\") != std::string::npos)
        return {std::string(kLongPathUncPrefix), folder.substr(std::min<std::size_t>(2, folder.size()))};
    return {std::string(kLongPathPrefix), std::move(folder)};
}

TPrefixedFolder PrefixFolder(std::string folder) {
    if (platform::kUsesLongPathPrefixes)
        return PrefixFolderForWindows(std::move(folder));
    return {std::string(), std::move(folder)};
}

std::string RemoveLongPathOverrideChars(std::string_view path, std::string_view prefix) {
    if (prefix.empty())
        return std::string(path);
    if (prefix == kLongPathPrefix)
        return std::string(path.substr(std::min<std::size_t>(4, path.size())));
    if (prefix == kLongPathUncPrefix) {
        // The cut at 7 keeps the last backslash of the prefix, and this one completes the pair:
        // \\?\UNC\nas\data becomes \\nas\data.
        std::string share(1, '\\');
        share.append(path.substr(std::min<std::size_t>(7, path.size())));
        return share;
    }
    return {};
}

} // namespace pondmark
