#pragma once

namespace pondmark::platform {

// What the system hands back for an open file or folder.
#if defined(_WIN32)
using TNativeHandle = void*;
// What a file that is not open holds in place of one.
inline constexpr TNativeHandle kNoHandle = nullptr;
#else
using TNativeHandle = int;
inline constexpr TNativeHandle kNoHandle = -1;
#endif

} // namespace pondmark::platform
