#pragma once

#include <filesystem>
#include <string>

namespace pondmark::platform {

// A path and the program's text of it, both ways. On POSIX the text is the path's own bytes; on
// Windows it is UTF-8, which std::filesystem does not take its narrow strings to be, so a
// path made from text is made here.
std::filesystem::path PathOfText(const std::string& text);
std::string TextOfPath(const std::filesystem::path& path);

} // namespace pondmark::platform
