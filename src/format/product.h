#pragma once

#include <string_view>

#include "build_config.h"

namespace pondmark {

inline constexpr std::string_view kProjectUrl = "https://pondmark.org";
// The main window's caption; the logs the program writes begin with it.
inline constexpr std::string_view kMainWindowCaption =
    "Pondmark v" PONDMARK_VERSION " - hashes data on Linux, Apple Mac and Windows";
inline constexpr std::string_view kProductLine = "Pondmark - https://pondmark.org";

} // namespace pondmark
