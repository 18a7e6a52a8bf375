#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_facts.h"
#include "platform/file_identity.h"
#include "platform/native_handle.h"
#include "platform/path_separator.h"

namespace pondmark::platform {

// One name in a folder, with what the file system says about it.
struct DirectoryEntry {
    // The bytes the file system holds, whether they are valid text or not.
    std::string Name;
    // With links followed, the kind of what a link leads to. A link that leads nowhere, or an
    // entry whose status cannot be read, is Other, unless the listing says it is a folder.
    TFileKind Kind = TFileKind::Other;
    // The entry itself is a link.
    bool IsLink = false;
    // Hidden by this system's convention: on POSIX, a name that begins with "."; on Windows, the
    // hidden attribute.
    bool IsHidden = false;
    // A file of the system's own (Windows' system attribute); POSIX has none.
    bool IsSystem = false;
    // Length in bytes; of a link's target when links are followed, of the link itself when it
    // leads nowhere.
    std::int64_t Size = 0;
    FileIdentity Identity;
    std::int64_t ModifiedNanoseconds = 0;
    // Size, Identity and ModifiedNanoseconds are what the file system says of the file; false
    // for an entry listed by its kind alone, whose Identity is then its folder's device and the
    // inode number the listing gives.
    bool Described = true;

    bool IsDirectory() const { return Kind == TFileKind::Directory; }
};

// What a folder is opened for: to be listed, or only to reach the names in it, which needs the
// right to pass through the folder and not the right to read it (a folder of mode 711 serves). A
// folder opened to reach is listed all the same when the rights allow.
enum class TFolderUse { List, Reach };

// A folder opened for listing. The folders and files in it are opened through it, not by
// their paths, so that paths of any length can be walked.
class TOpenFolder {
public:
    ~TOpenFolder();
    TOpenFolder(const TOpenFolder&) = delete;
    TOpenFolder& operator=(const TOpenFolder&) = delete;

    // Opens the folder at `path`, of any length; none, with `error` set, when it cannot be.
    static std::shared_ptr<const TOpenFolder> Open(const std::string& path, std::error_code& error,
                                                   TFolderUse use = TFolderUse::List);
    // Opens the folder called `name` in this one, a link to a folder followed unless
    // `followLink` is false: then a link is refused (too_many_symbolic_link_levels).
    std::shared_ptr<const TOpenFolder> OpenSubfolder(const std::string& name, std::error_code& error,
                                                     bool followLink = true, TFolderUse use = TFolderUse::List) const;
    // What the link called `name` in this folder holds, as the system keeps it (relative to this
    // folder, or absolute). None with `error` clear when `name` is no link; none with `error` set
    // when it cannot be read.
    std::optional<std::string> LinkTarget(const std::string& name, std::error_code& error) const;

    const FileIdentity& Identity() const { return identity_; }
    // Who may read, write and enter it, as POSIX permission bits; 0 where the system has none.
    std::uint32_t Permissions() const { return permissions_; }
    bool OnPseudoFileSystem() const { return onPseudoFileSystem_; }

    // The entries in the order the file system lists them, without "." and "..". With
    // `followLinks` a link counts as what it leads to. Without `describe`, an entry whose kind the
    // listing itself tells is not looked up (which costs a call to the system each): links and
    // entries of no told kind still are. A listing that fails part way keeps the entries read so
    // far and sets `error`.
    std::vector<DirectoryEntry> List(bool followLinks, std::error_code& error, bool describe = true) const;

    TNativeHandle Handle() const { return handle_; }

private:
    explicit TOpenFolder(TNativeHandle handle);
    TNativeHandle handle_;
    FileIdentity identity_;
    std::uint32_t permissions_ = 0;
    bool onPseudoFileSystem_ = false;
};

// `path` made absolute against the current folder, without resolving links or removing "." and
// ".."; unchanged when it is absolute already or the current folder cannot be found.
std::string AbsolutePath(const std::string& path);

} // namespace pondmark::platform
