#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace pondmark {

// The length in bytes of the file `name`, opened for reading (a long-path prefix is part of the
// name); -1 when it cannot be opened, with `why` saying why.
std::int64_t FileSizeWithLongPath(const std::string& name, std::error_code& why);

} // namespace pondmark
