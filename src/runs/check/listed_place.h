#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/file_facts.h"
#include "platform/file_location.h"

namespace pondmark {

// Where a name that a list gives leads: a name in a folder that is open, reached one folder at a
// time, so that neither the length of the name nor its depth limits it.
struct TListedPlace {
    // None when the way to the file is barred: `Barred` says why.
    std::shared_ptr<const platform::TOpenFolder> Folder;
    std::string Name; // in Folder
    // A link of that name is followed; never below a root, where the way was found link by link.
    bool FollowsLink = true;
    // The file's path for messages: the folder the names are found from and the name, cut short.
    std::string Shown;
    // What the system says of the file; none when it says nothing (the file is not there, say).
    std::optional<platform::TFileFacts> Facts;
    std::error_code Barred;
    // The name leads out of the root: it is absolute, or goes above the root through ".." or a link.
    bool OutsideRoot = false;

    platform::TFileLocation Location() const;
    // Nothing has the name: no entry (a link that leads nowhere is one), or no folder on the way.
    bool Gone() const;
};

// Finds the files a list names. Each folder on the way is opened to be passed through, and held
// while the names that follow stay in it, so that a list in the order a walk writes it opens
// each folder once.
class TListedPlaces {
public:
    // Names found as the system finds them, links and ".." included: absolute ones as they are,
    // relative ones from `folder` (the working folder when none).
    explicit TListedPlaces(std::optional<std::string> folder);
    // Names found below `root` (whose path for messages is `rootPath`) and nowhere else: an
    // absolute name, or one that leads above the root through ".." or a link, is outside it. Each
    // link on the way is read and followed here, not by the system.
    TListedPlaces(std::shared_ptr<const platform::TOpenFolder> root, std::string rootPath);

    TListedPlace Find(const std::string& name);

private:
    struct THeldFolder {
        std::string Name;
        std::shared_ptr<const platform::TOpenFolder> Folder;
    };

    TListedPlace FindFromFolder(const std::string& name);
    TListedPlace FindBelowRoot(const std::string& name);

    std::optional<std::string> folder_;
    std::shared_ptr<const platform::TOpenFolder> root_;
    std::string rootPath_;
    // Without a root: the folder of the last name, by its path, or why it could not be opened.
    std::string lastFolderPath_;
    std::shared_ptr<const platform::TOpenFolder> lastFolder_;
    std::error_code lastFolderError_;
    bool hasLastFolder_ = false;
    // Below a root: the folders from the root down that the last name passed through.
    std::vector<THeldFolder> held_;
};

} // namespace pondmark
