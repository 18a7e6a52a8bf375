#pragma once

#include <string>

namespace pondmark::platform {

// Hands a web address to the desktop's default browser; nothing is reported when that fails.
// The address goes to the opener as one argument, never through a shell.
void OpenUrl(const std::string& url);

} // namespace pondmark::platform
