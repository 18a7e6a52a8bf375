#pragma once

#include <filesystem>

namespace pondmark::test {

// Removes `root` and all it holds, however deep, read-only and unreadable parts too.
void RemoveTree(const std::filesystem::path& root);

} // namespace pondmark::test
