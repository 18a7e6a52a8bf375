#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace pondmark::platform {

class TOpenFolder;

// Where a file is, for opening it: a path, or a name in a folder that is open already, as a
// folder walk finds it. Opening through the folder means neither the depth of a tree nor the
// length of its paths limits what can be read.
class TFileLocation {
public:
    // By design a path is a location: a file the user names is opened by its path.
    TFileLocation(std::filesystem::path path) : path_(std::move(path)) {}
    TFileLocation(const char* path) : path_(path) {}
    TFileLocation(const std::string& path) : path_(path) {}
    // `path` is the whole path of `name` in `folder`, for messages and display.
    TFileLocation(std::shared_ptr<const TOpenFolder> folder, std::string name, std::filesystem::path path)
        : folder_(std::move(folder)), name_(std::move(name)), path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

    // The folder to open NameInFolder() in; none when the file is opened by Path().
    const TOpenFolder* Folder() const { return folder_.get(); }
    const std::string& NameInFolder() const { return name_; }

private:
    std::shared_ptr<const TOpenFolder> folder_;
    std::string name_;
    std::filesystem::path path_;
};

} // namespace pondmark::platform
