/*
 * Writes from a detached thread owning copies of the path and bytes, so the caller need not wait.
 */
#include "support/special_files.h"

#include <fstream>
#include <string>
#include <thread>

namespace pondmark::test {

void WriteIntoFifoInBackground(const std::filesystem::path& name, std::string_view bytes) {
    std::thread([name, text = std::string(bytes)] { std::ofstream(name, std::ios::binary) << text; }).detach();
}

} // namespace pondmark::test
