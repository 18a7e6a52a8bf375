#pragma once

namespace pondmark::platform {

// Whether paths handed to the file system carry the Windows long-path prefixes.
#if defined(_WIN32)
inline constexpr bool kUsesLongPathPrefixes = true;
#else
inline constexpr bool kUsesLongPathPrefixes = false;
#endif

} // namespace pondmark::platform
