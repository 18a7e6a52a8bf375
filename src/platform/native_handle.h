#pragma once

namespace pondmark::platform {

// What the system hands back for an open file or folder.
#if defined(_WIN32)
using TNativeHandle = void*;
#else
using TNativeHandle = int;
#endif

} // namespace pondmark::platform
