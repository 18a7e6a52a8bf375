#pragma once

namespace pondmark::platform::posix {

// Whether the open descriptor is on a file system that the kernel makes up as it is read:
// proc, sysfs, devtmpfs, cgroup, debugfs and their kin. Their folders hold links back into the
// whole system, and their files list lengths that are not their contents' lengths.
bool IsOnPseudoFileSystem(int handle);

} // namespace pondmark::platform::posix
