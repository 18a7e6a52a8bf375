/*
 * Creates a randomly named folder on construction and removes its whole tree on destruction, so
 * files written through the object last no longer than it does.
 */
#include "support/temp_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/path_text.h"
#include "support/remove_tree.h"

namespace pondmark::test {

TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = std::filesystem::temp_directory_path() / ("pondmark-test-" + std::to_string(random()));
        // False means a folder of that name already exists, so another number is drawn; other
        // errors throw at once.
        if (std::filesystem::create_directory(path_))
            return;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / platform::PathOfText(std::string(name));
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed open or write to light, which the stream's destructor would
    // swallow.
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

} // namespace pondmark::test

namespace pondmark::test {

std::filesystem::path TempFolder::WriteSparse(std::string_view name, std::uintmax_t size) const {
    // Starting from an empty file makes every byte up to the new size read as zero.
    const std::filesystem::path file = Write(name, "");
    std::filesystem::resize_file(file, size);
    return file;
}

} // namespace pondmark::test
