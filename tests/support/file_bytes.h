#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pondmark::test {

// The whole content of a file, as bytes.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace pondmark::test
