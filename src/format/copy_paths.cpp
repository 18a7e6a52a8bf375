/*
 * Works on paths as text alone and asks nothing of the file system; whether a flat name is taken
 * comes from the caller's callback. The path style passed in decides what counts as a separator,
 * so both spellings can be handled on either system. TidyPath brings a path to one spelling, and
 * the functions that cut a path or build a destination rely on such input. For a copy, RunFolderOf
 * names the run's folder, DestinationFolderOf puts the source's folders below it, and FreeFlatPath
 * settles name clashes in flat mode.
 */
#include "format/copy_paths.h"

#include <vector>

#include "format/digest_text.h"

namespace pondmark {
namespace {

constexpr std::string_view kDuplicatedName = "_DuplicatedName";

std::size_t LastSeparator(std::string_view path, TPathStyle style) {
    // The test lowers the unsigned index before the body uses it, so the body sees size - 1 down
    // to 0 and an empty path skips the loop.
    for (std::size_t i = path.size(); i-- > 0;)
        if (IsSeparator(path[i], style))
            return i;
    return std::string_view::npos;
}

// "C:": a letter and a colon. Windows names no drive with any other character.
bool StartsWithDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The part of a path that "." and ".." cannot climb above: a share's "\\", a drive with its
// separator, or a leading separator.
std::size_t RootLength(std::string_view path, TPathStyle style) {
    // "C:\a" has a root of 3 and "C:a" one of 2, because without the separator the names are
    // relative to the drive's current folder.
    if (style.Windows && StartsWithDrive(path))
        return path.size() > 2 && IsSeparator(path[2], style) ? 3 : 2;
    // Must come before the single separator test, which would give a share a root of 1 and let
    // TidyPath drop its second backslash. Only backslashes are looked for, so TidyPath turns "/"
    // into "\" first.
    if (style.Windows && path.starts_with("\\\\"))
        return 2;
    return !path.empty() && IsSeparator(path[0], style) ? 1 : 0;
}

} // namespace

bool IsSeparator(char c, TPathStyle style) {
    return c == style.Separator || (style.Windows && c == '/');
}

std::string WithSeparator(std::string_view folder, TPathStyle style) {
    std::string path(folder);
    // An empty folder gets a separator too, so the result is never empty; DestinationFolderOf
    // depends on that.
    if (path.empty() || !IsSeparator(path.back(), style))
        path.push_back(style.Separator);
    return path;
}

// Splits what follows the root into names, drops "." and empty ones, lets ".." remove the name
// before it, and joins the rest. In the Windows style "C:/a/./b/../c/" has the root "C:\" and
// keeps a and c, giving "C:\a\c".
std::string TidyPath(std::string_view path, TPathStyle style) {
    std::string text(style.Windows ? TrimBlanks(path) : path);
    if (style.Windows)
        for (char& c : text)
            if (c == '/')
                c = '\\';
    const std::size_t rootLength = RootLength(text, style);
    // These are views into `text`, which must stay unchanged until they have been joined.
    std::vector<std::string_view> names;
    const std::string_view rest = std::string_view(text).substr(rootLength);
    // `start` may equal the size, which yields one empty name that is skipped. `end + 1` then
    // passes the size and ends the loop.
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end], style))
            ++end;
        const std::string_view name = rest.substr(start, end - start);
        if (name == "..") {
            // With no name left, ".." is dropped, in a relative path as well: "..\a" becomes "a".
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string tidy = text.substr(0, rootLength);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            tidy.push_back(style.Separator);
        tidy.append(names[i]);
    }
    // Names taken away can leave blanks at an end ("a\\ \\", "..\\ a"), which go too, as Windows
    // would drop them, or a name that reads as a drive at the start ("x\\..\\C:..\\y"), whose ".."
    // then cannot climb above it. Each round makes the path shorter or fixes its root.
    if (style.Windows && (TrimBlanks(tidy).size() != tidy.size() || RootLength(tidy, style) != rootLength))
        return TidyPath(tidy, style);
    return tidy;
}

std::string FolderPartOf(std::string_view path, TPathStyle style) {
    const std::size_t last = LastSeparator(path, style);
    // The separator is kept, so that FolderPartOf and NameOf put together give the path back.
    // Without a separator the folder part is empty and the name is the whole path.
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string NameOf(std::string_view path, TPathStyle style) {
    const std::size_t last = LastSeparator(path, style);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string RunFolderOf(std::string_view destinationDir, std::string_view stamp, TPathStyle style) {
    return WithSeparator(destinationDir, style) + "Pondmark_" + std::string(stamp);
}

// In the Windows style, the run folder "D:\out\Run" and the source "C:\a\f.txt" first join to
// "D:\out\RunC:\a\", and removing "C:" leaves "D:\out\Run\a\". A rebuilt folder ends with a
// separator, while the flat one is returned just as it was given.
std::string DestinationFolderOf(std::string_view runFolder, std::string_view sourcePath, bool flat, bool uncMode,
                                TPathStyle style) {
    if (flat)
        return std::string(runFolder);
    // A source with no folder part still gets a separator here, which the run folder needs after
    // its name.
    std::string folderPart = WithSeparator(FolderPartOf(sourcePath, style), style);
    if (!style.Windows)
        return std::string(runFolder) + folderPart;
    // "\\srv\share\" becomes "\srv\share\", whose one remaining backslash separates it from the
    // run folder.
    if (uncMode)
        folderPart.erase(0, 1);
    return WithoutDriveLetters(std::string(runFolder) + folderPart);
}

std::string WithoutDriveLetters(std::string folder) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char drive[] = {letter, ':', '\0'};
        // The search starts at index 3 to pass over the run folder's own drive, as in "D:\". In a
        // folder shorter than that nothing is found.
        if (const std::size_t at = folder.find(drive, 3); at != std::string::npos)
            folder.erase(at, 2);
    }
    return folder;
}

std::string FreeFlatPath(const std::string& path, int& duplicates,
                         const std::function<bool(const std::string&)>& taken) {
    std::string candidate = path;
    // Each candidate is built from `path` and not from the last candidate, so suffixes do not pile
    // up. With `duplicates` at 4 and "a.txt" taken, the next try is "a.txt_DuplicatedName5", the
    // number coming after the extension. The loop ends only when `taken` returns false.
    while (taken(candidate))
        candidate = path + std::string(kDuplicatedName) + std::to_string(++duplicates);
    return candidate;
}

std::vector<std::string> NamesOf(std::string_view path, TPathStyle style) {
    std::vector<std::string> names;
    std::string name;
    for (char c : path) {
        if (!IsSeparator(c, style)) {
            name += c;
        } else if (!name.empty()) {
            names.push_back(std::move(name));
            // A moved-from string has an unspecified value, so it is cleared before the next name
            // is gathered.
            name.clear();
        }
    }
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

std::vector<std::string> FolderPathsOf(std::string_view folder, TPathStyle style) {
    std::vector<std::string> folders;
    // A folder ends where a character that is no separator is followed by a separator or the end
    // of the text. This skips a leading root and doubled separators: "\\srv\share\" gives "\\srv"
    // and "\\srv\share". The size is tested first, so folder[end] is not read past the end.
    for (std::size_t end = 1; end <= folder.size(); ++end)
        if ((end == folder.size() || IsSeparator(folder[end], style)) && !IsSeparator(folder[end - 1], style))
            folders.emplace_back(folder.substr(0, end));
    return folders;
}

std::string ErrorLogPathOf(std::string_view destinationDir, TPathStyle style) {
    return WithSeparator(destinationDir, style) + "PondmarkErrorsLog.txt";
}

std::string DrivePartOf(std::string_view path) {
    if (StartsWithDrive(path))
        return std::string(path.substr(0, 2));
    if (!path.starts_with("\\\\"))
        return {};
    // "\\server\share": up to the separator after the share's name.
    const std::size_t server = path.find_first_of("\\/", 2);
    if (server == std::string_view::npos)
        return std::string(path);
    // If no separator follows the share, `share` is npos and substr returns the whole path. In
    // "\\srv\share\a" the separators found are at 5 and 11, which gives "\\srv\share".
    const std::size_t share = path.find_first_of("\\/", server + 1);
    return std::string(path.substr(0, share));
}

bool IsUncDrive(std::string_view drivePart) {
    // The length test rules out a bare "\\", which DrivePartOf returns for a path of just those
    // two characters.
    return drivePart.size() > 2 && drivePart.starts_with("\\\\");
}

// Differs from FolderPartOf by also stopping at a colon in the Windows style: "C:a.txt" gives "C:"
// here and an empty text there.
std::string ParentPathOf(std::string_view path, TPathStyle style) {
    for (std::size_t i = path.size(); i-- > 0;)
        if (IsSeparator(path[i], style) || (style.Windows && path[i] == ':'))
            return std::string(path.substr(0, i + 1));
    return {};
}

} // namespace pondmark
