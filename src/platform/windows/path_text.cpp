/*
 * Takes UTF-8 text to a path and back through UTF-16, since a path built straight from a
 * std::string would be read in the system's narrow encoding.
 */
#include "platform/path_text.h"

#include "platform/windows/wide_text.h"

namespace pondmark::platform {

std::filesystem::path PathOfText(const std::string& text) {
    return windows::WideFromUtf8(text);
}
std::string TextOfPath(const std::filesystem::path& path) {
    return windows::Utf8FromWide(path.native());
}

} // namespace pondmark::platform
