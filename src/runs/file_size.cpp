/*
 * Takes the size from the opened file, so an empty file gives 0, not -1.
 */
#include "runs/file_size.h"

#include "platform/read_only_file.h"

namespace pondmark {

std::int64_t FileSizeWithLongPath(const std::string& name, std::error_code& why) {
    const platform::ReadOnlyFile file = platform::ReadOnlyFile::Open(name, why);
    return file.IsOpen() ? file.Facts().Size : -1;
}

} // namespace pondmark
