#include "platform/output_folder.h"

#include "platform/path_separator.h"

// What the folders written into do alike on every system; opening them is each system's own.

namespace pondmark::platform {

bool IsSingleName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find(kPathSeparator) == std::string::npos;
}

std::string TOutputFolder::PathOf(const std::string& name) const {
    std::string path = path_;
    if (path.empty() || (path.back() != kPathSeparator && path.back() != '/'))
        path.push_back(kPathSeparator);
    return path + name;
}

} // namespace pondmark::platform
