#pragma once

#include <filesystem>

namespace pondmark::test {

// Hides a file as the system hides files: on POSIX its name must begin with "." already (true
// then); on Windows it gets the hidden attribute.
bool MarkHidden(const std::filesystem::path& file);

// Makes a file one of the system's own; false where the system has no such files (POSIX).
bool MarkSystem(const std::filesystem::path& file);

// Takes from everyone the right to list a folder: its permission bits on POSIX, an entry of its
// ACL that denies it on Windows. RemoveTree gives it back. The system's administrator, root, may
// list it all the same.
void DenyListing(const std::filesystem::path& folder);

} // namespace pondmark::test
