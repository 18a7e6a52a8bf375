#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_listing.h"

namespace pondmark {

// How a system spells paths. Windows: "\" between names ("/" taken for it too), drive letters,
// shares named "\\server\share", and blanks at the ends of a path dropped (Windows drops them
// from names itself). Elsewhere: "/" alone, and a name may hold anything, "C:" and blanks too.
struct TPathStyle {
    char Separator;
    bool Windows;
};

inline constexpr TPathStyle kWindowsPathStyle{'\\', true};
inline constexpr TPathStyle kPosixPathStyle{'/', false};
inline constexpr TPathStyle kNativePathStyle = platform::kPathSeparator == '/' ? kPosixPathStyle : kWindowsPathStyle;

bool IsSeparator(char c, TPathStyle style);

// `folder` followed by a separator, unless it ends with one already.
std::string WithSeparator(std::string_view folder, TPathStyle style);

// A path made tidy: doubled separators, "." and ".." resolved by the text alone, no separator
// at the end; in the Windows style also "/" turned into "\" and blanks at both ends removed.
// A share's two leading backslashes stay.
std::string TidyPath(std::string_view path, TPathStyle style);

// The path up to and including its last separator (a file in a drive's root: "C:\").
std::string FolderPartOf(std::string_view path, TPathStyle style);
// The part after the last separator.
std::string NameOf(std::string_view path, TPathStyle style);

// The folder a copy run writes into: the destination, a separator, "Pondmark_" and the stamp.
std::string RunFolderOf(std::string_view destinationDir, std::string_view stamp, TPathStyle style);

// Where the copy of `sourcePath` (tidy, without a long-path prefix) goes. Flat: the run folder
// itself. Rebuild: the run folder followed by the source's whole folder path; in the Windows
// style the source's drive letter and colon are then removed, and in UNC mode the first of the
// share's two backslashes. Elsewhere a path has no drive, so nothing of it is removed.
std::string DestinationFolderOf(std::string_view runFolder, std::string_view sourcePath, bool flat, bool uncMode,
                                TPathStyle style);

// Deletes, for each letter from A to Z, its first occurrence followed by ":" at or after the
// fourth character: the source's drive where the run folder and the source's folders meet.
std::string WithoutDriveLetters(std::string folder);

// In flat mode, a copy never replaces a file: `path` when it is free, otherwise the first of
// path + "_DuplicatedName" + N that is, N counting on from `duplicates` (which ends at the N
// taken). `taken` says whether a file of a name is there, or promised to an earlier copy.
std::string FreeFlatPath(const std::string& path, int& duplicates,
                         const std::function<bool(const std::string&)>& taken);

// The names a relative path is made of, in order; empty ones (doubled separators) are skipped.
std::vector<std::string> NamesOf(std::string_view path, TPathStyle style);

// The folders a folder path passes through, from the top down, each as a path: for "/a/b/" the
// folders "/a" and "/a/b"; in the Windows style "C:\a\" gives "C:" and "C:\a".
std::vector<std::string> FolderPathsOf(std::string_view folder, TPathStyle style);

// The error log of a copy run, in the destination the user chose.
std::string ErrorLogPathOf(std::string_view destinationDir, TPathStyle style);

// Windows style: the drive of a path, "C:" or "\\server\share"; empty when it names none.
std::string DrivePartOf(std::string_view path);
// Windows style: a drive part that names a share.
bool IsUncDrive(std::string_view drivePart);
// The path up to and including its last separator or, in the Windows style, drive colon;
// empty when it has neither.
std::string ParentPathOf(std::string_view path, TPathStyle style);

} // namespace pondmark
