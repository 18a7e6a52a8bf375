/*
 * Adds the hidden or system attribute to an existing file and returns false if its attributes
 * cannot be read or set.
 */
#include "support/file_attributes.h"

#include <windows.h>

namespace pondmark::test {
namespace {

bool AddAttribute(const std::filesystem::path& file, DWORD attribute) {
    // Setting replaces the whole set, so the present attributes are read first and kept.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && SetFileAttributesW(file.c_str(), attributes | attribute);
}

} // namespace

bool MarkHidden(const std::filesystem::path& file) {
    return AddAttribute(file, FILE_ATTRIBUTE_HIDDEN);
}

bool MarkSystem(const std::filesystem::path& file) {
    return AddAttribute(file, FILE_ATTRIBUTE_SYSTEM);
}

} // namespace pondmark::test
