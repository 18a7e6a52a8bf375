#pragma once

// What the POSIX implementations share: opening with a retry on interruption, the last error,
// and the facts of an open descriptor.
#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>

#include "platform/file_facts.h"

namespace pondmark::platform::posix {

std::error_code LastError();

// openat(), tried again when a signal interrupts it; -1 with errno set on failure. `folder` is
// AT_FDCWD for a path.
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0);

void CloseDescriptor(int handle);

TFileKind KindOf(mode_t mode);

// The facts of an open descriptor; none, with `error` set, when fstat fails. A descriptor opened
// with O_PATH cannot tell a block device's length: it is 0 then.
std::optional<TFileFacts> FactsOfDescriptor(int handle, std::error_code& error);

} // namespace pondmark::platform::posix
