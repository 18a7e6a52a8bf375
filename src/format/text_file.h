#pragma once

#include <filesystem>
#include <string_view>

namespace pondmark {

// Writes `bytes` as the whole content of the file, replacing any file of that name. Raises
// EFCreateError or EInOutError naming the file.
void SaveTextFile(const std::filesystem::path& name, std::string_view bytes);

} // namespace pondmark
