#pragma once

namespace pondmark::platform {

// The character between a folder and the names in it.
#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

} // namespace pondmark::platform
