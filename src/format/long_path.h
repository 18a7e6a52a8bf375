#pragma once

#include <string>
#include <string_view>

namespace pondmark {

// The prefixes that let Windows file calls reach long paths and network shares.
inline constexpr std::string_view kLongPathPrefix = "\\\\?\\";
inline constexpr std::string_view kLongPathUncPrefix = "\\\\?\\UNC\\";

// A folder the user chose, made ready for the file system: the path used is Prefix + Folder.
struct TPrefixedFolder {
    std::string Prefix;
    std::string Folder;
};

// The Windows rule: a folder whose text holds two backslashes in a row is a share and gets the
// UNC prefix, losing its first two characters; any other folder gets the drive prefix.
TPrefixedFolder PrefixFolderForWindows(std::string folder);

// The rule of this system. Systems without long-path prefixes use the folder as it is, with
// the empty prefix.
TPrefixedFolder PrefixFolder(std::string folder);

// The path as shown to the user, without the prefix it was built with. With the empty prefix the
// path is unchanged; with a prefix other than the known ones the result is the empty text. The
// path is not checked to begin with the prefix.
std::string RemoveLongPathOverrideChars(std::string_view path, std::string_view prefix);

} // namespace pondmark
