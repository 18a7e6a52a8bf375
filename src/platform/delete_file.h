#pragma once

#include <string>

namespace pondmark::platform {

// Deletes a file outright (not into a recycle bin). A read-only file (one that nobody may
// write) is left alone, as the desktop's own deletion treats it. False when nothing was deleted.
bool DeleteFileUnlessReadOnly(const std::string& name);

} // namespace pondmark::platform
