#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "platform/native_handle.h"
#include "platform/read_only_file.h"

namespace pondmark::platform {

// Permission bits as POSIX spells them (0644, 0700). Windows has none and ignores them.
using TPermissions = std::uint32_t;

// The bits a file or folder created now with `wanted` gets: `wanted` less those the process's
// file creation mask (umask) takes away.
TPermissions LessUmask(TPermissions wanted);

// A folder the program writes into, held open. The folders and files made below it are reached
// through it, name by name, and never by a path looked up again from the top: a folder renamed,
// or swapped for a link, while a run goes on cannot send a file anywhere else.
class TOutputFolder {
public:
    ~TOutputFolder();
    TOutputFolder(const TOutputFolder&) = delete;
    TOutputFolder& operator=(const TOutputFolder&) = delete;

    // The folder at `path`. The links in `path` are followed: the path is the user's own choice.
    static std::shared_ptr<const TOutputFolder> Open(const std::string& path, std::error_code& error);

    // The folder `name` in this one, made with `permissions` (less the umask) when there is none;
    // then `made`, when given, is set. A link of that name is never followed, whatever it leads
    // to: it is the error too_many_symbolic_link_levels; anything else that is no folder is
    // not_a_directory. A name that is no single name ("", ".", "..", one holding a separator) is
    // invalid_argument.
    std::shared_ptr<const TOutputFolder> Subfolder(const std::string& name, TPermissions permissions,
                                                   std::error_code& error, bool* made = nullptr) const;

    // Whether `name` in this folder is still `folder`: not moved away, nor replaced by anything
    // else (a link above all) since it was reached.
    bool StillHolds(const std::string& name, const TOutputFolder& folder) const;

    // Puts the names made in this folder (files named, folders made) on the disk, so that a power
    // cut keeps them. A file system that keeps no folder to flush has nothing more to do.
    void Flush(std::error_code& error) const;

    // Opens the file `name` in this folder for reading. A link of that name is not followed.
    ReadOnlyFile OpenFile(const std::string& name, std::error_code& error) const;

    // The path the folder was opened by, followed by the names it was reached by: for messages.
    const std::string& Path() const { return path_; }
    // The path of `name` in this folder, for messages.
    std::string PathOf(const std::string& name) const;
    TNativeHandle Handle() const { return handle_; }

private:
    TOutputFolder(TNativeHandle handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    TNativeHandle handle_;
    std::string path_;
};

// Whether `name` is one name that a folder can hold, and no way up or across: not empty, not "."
// or "..", and without a separator.
bool IsSingleName(const std::string& name);

} // namespace pondmark::platform
