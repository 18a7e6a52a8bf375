#pragma once

#include <string>
#include <system_error>

namespace pondmark::platform {

// Whether `path` names a folder (a link to one included).
bool IsFolder(const std::string& path);

// Creates the folder `path`, whose parent exists. True also when the folder came into being
// meanwhile by other hands; otherwise false, with `error` saying why.
bool CreateFolder(const std::string& path, std::error_code& error);

} // namespace pondmark::platform
