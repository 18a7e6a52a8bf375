/*
 * Tells a hidden file by the leading dot of its name, changing nothing, and denies listing by
 * clearing every permission bit.
 */
#include "support/file_attributes.h"

namespace pondmark::test {

bool MarkHidden(const std::filesystem::path& file) {
    return file.filename().native().starts_with('.');
}

bool MarkSystem(const std::filesystem::path&) {
    return false;
}

void DenyListing(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::none);
}

} // namespace pondmark::test
