/*
 * Text and paths hold the same bytes here, so neither direction converts anything.
 */
#include "platform/path_text.h"

namespace pondmark::platform {

std::filesystem::path PathOfText(const std::string& text) {
    return text;
}
std::string TextOfPath(const std::filesystem::path& path) {
    return path.native();
}

} // namespace pondmark::platform
