#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/file_facts.h"
#include "platform/path_text.h"

namespace pondmark::platform {

class TOpenFolder;

// Who chose a file: what besides regular files is read of it follows from that (see DigestReads).
enum class TFileOrigin {
    Named,  // named by the user, on purpose
    Listed, // named in a digest list, which anyone may have written
    Walked, // found by a folder walk, below folders where anyone may have put anything
};

// Where a file is, for opening it: a path, or a name in a folder that is open already, as a
// folder walk finds it. Opening through the folder means neither the depth of a tree nor the
// length of its paths limits what can be read.
class TFileLocation {
public:
    // By design a path is a location: a file the user names is opened by its path.
    TFileLocation(std::filesystem::path path, TFileOrigin origin = TFileOrigin::Named)
        : path_(std::move(path)), origin_(origin) {}
    TFileLocation(const char* path) : path_(PathOfText(path)) {}
    TFileLocation(const std::string& path) : path_(PathOfText(path)) {}
    // A file in a folder open already, as a walk finds it (or as a list's name is reached folder
    // by folder, `origin` Listed): `path` is the whole path of `name` in `folder`, as text, for
    // messages and display; `listed` what the folder's listing said of it, when that is all there
    // is to know. Without `followLink`, a link of that name is not opened: the open fails with
    // too_many_symbolic_link_levels.
    TFileLocation(std::shared_ptr<const TOpenFolder> folder, std::string name, std::string path,
                  std::optional<TFileFacts> listed = std::nullopt, bool followLink = true,
                  TFileOrigin origin = TFileOrigin::Walked)
        : folder_(std::move(folder)), name_(std::move(name)), pathText_(std::move(path)), listed_(listed),
          followLink_(followLink), origin_(origin) {}

    // The file `name`, whose whole path is `path`, in the same folder and reached the same way,
    // with nothing listed of it: what a run that keeps a folder's location once, rather than one
    // per file, hands out for each of its files.
    TFileLocation Sibling(std::string name, std::string path) const {
        if (!folder_)
            return TFileLocation(PathOfText(path), origin_);
        return TFileLocation(folder_, std::move(name), std::move(path), std::nullopt, followLink_, origin_);
    }

    // Made when asked for: a walk hands out many locations whose paths serve only a message.
    std::filesystem::path Path() const { return folder_ ? PathOfText(pathText_) : path_; }
    std::string PathText() const { return folder_ ? pathText_ : TextOfPath(path_); }

    // The folder to open NameInFolder() in; none when the file is opened by Path().
    const TOpenFolder* Folder() const { return folder_.get(); }
    const std::string& NameInFolder() const { return name_; }
    const std::optional<TFileFacts>& ListedFacts() const { return listed_; }
    bool FollowsLink() const { return followLink_; }
    TFileOrigin Origin() const { return origin_; }

private:
    std::shared_ptr<const TOpenFolder> folder_;
    std::string name_;
    std::string pathText_;       // of a file in a folder
    std::filesystem::path path_; // of a file opened by its path
    std::optional<TFileFacts> listed_;
    bool followLink_ = true;
    TFileOrigin origin_ = TFileOrigin::Named;
};

// The facts of a file, found without opening it for reading (so a file that nobody may read
// still has them): what its folder's listing said, when the location holds that. A link is
// followed unless the location follows none: then a link is a file of kind Other. None, with
// `error` set, when there is no such file.
std::optional<TFileFacts> FileFactsOf(const TFileLocation& file, std::error_code& error);

} // namespace pondmark::platform
