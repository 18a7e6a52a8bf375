#pragma once

#include <string>

#include "platform/disk_device.h"
#include "platform/posix/descriptor.h"

namespace pondmark::platform::posix {

// What the system's disk service answered when asked for a block device.
struct TDiskServiceAnswer {
    // The device, open for reading only, when the service gave it.
    TDescriptor Device = TDescriptor();
    // Why not, in the service's words, when it refused; empty when it gave the device, when
    // there was no service to ask or it does not know the device, and when the wait was given up.
    std::string Refusal;
};

// Asks the disk service (udisks2, on the system bus) for the block device at `device` open for
// reading only, as for a backup; the system's rules decide, and may have the desktop ask the user
// for a password first. `whileWaiting` is called while the answer is awaited. A build without the
// service never asks and answers nothing.
TDiskServiceAnswer OpenThroughDiskService(const char* device, const TWhileOpening& whileWaiting);

} // namespace pondmark::platform::posix
