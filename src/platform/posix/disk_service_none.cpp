/*
 * Answers with neither a device nor a refusal, asking no service.
 */
#include "platform/posix/disk_service.h"

namespace pondmark::platform::posix {

TDiskServiceAnswer OpenThroughDiskService(const char*, const TWhileOpening&) {
    return {};
}

} // namespace pondmark::platform::posix
