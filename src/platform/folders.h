#pragma once

#include <string>
#include <system_error>

namespace pondmark::platform {

// Whether `path` names a folder (a link to one included).
bool IsFolder(const std::string& path);

// Whether anything has the name `path`: a file, a folder, or a link, even one that leads nowhere.
bool IsNameTaken(const std::string& path);

// Makes `path` the process's working folder; nothing changes when it cannot be.
void ChangeWorkingFolder(const std::string& path);

// Creates the folder `path`, whose parent exists. True also when the folder came into being
// meanwhile by other hands; otherwise false, with `error` saying why.
bool CreateFolder(const std::string& path, std::error_code& error);

} // namespace pondmark::platform
