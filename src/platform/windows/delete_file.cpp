#include "platform/delete_file.h"

#include <windows.h>

#include "platform/windows/long_path_name.h"

namespace pondmark::platform {

// The read-only attribute is what Windows' own deletion stops at.
bool DeleteFileUnlessReadOnly(const std::string& name) {
    const std::wstring path = windows::LongPathOfText(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    return DeleteFileW(path.c_str()) != 0;
}

} // namespace pondmark::platform
