#pragma once

#include <string>
#include <system_error>

namespace pondmark {

// Creates every missing folder of `path`, from the top down; true when the folder exists at the
// end. False, with `error` saying why, when one cannot be created; the folders made before it
// stay. On Windows a path on a drive that does not exist fails at once. An empty path raises
// EInOutError "Cannot create empty directory" with code 3.
bool CustomisedForceDirectoriesUTF8(const std::string& path, std::error_code& error);

} // namespace pondmark
