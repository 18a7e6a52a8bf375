/*
 * Creates, writes and closes a file, turning the error code of a failed step into an exception.
 */
#include "format/text_file.h"

#include "platform/file_errors.h"
#include "platform/writable_file.h"

namespace pondmark {

void SaveTextFile(const std::filesystem::path& name, std::string_view bytes) {
    std::error_code error;
    platform::WritableFile file = platform::WritableFile::Create(name, error);
    if (!file.IsOpen())
        throw CreateErrorOf(name, error);
    file.Write(bytes, error);
    // Closing can fail as well and counts as a write error; after a failed write it is skipped,
    // which keeps the first error.
    if (!error)
        file.Close(error);
    if (error)
        throw WriteErrorOf(name, error);
}

} // namespace pondmark
