#include "platform/flush_group.h"

#include "platform/writable_file.h"

namespace pondmark::platform {

// Windows flushes one file at a time (FlushFileBuffers): there is no flush of a whole volume for
// a user to ask for.
std::uint64_t TFlushGroup::Written(WritableFile&) {
    return 0;
}

void TFlushGroup::Flush(WritableFile& file, std::uint64_t, std::error_code& error) {
    file.SyncData(error);
}

// A file is named with MOVEFILE_WRITE_THROUGH, which returns once the name is on the disk.
void TFlushGroup::FlushNames(const std::vector<const TOutputFolder*>&, std::error_code& error) {
    error.clear();
}

} // namespace pondmark::platform
