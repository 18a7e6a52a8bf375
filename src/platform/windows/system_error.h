#pragma once

#include <system_error>

namespace pondmark::platform::windows {

// The error of the last Windows call that failed. The common ones are given as the POSIX
// errors they mean (a missing file is no_such_file_or_directory, as on every other system), so
// that callers compare them and users read them alike everywhere; the rest keep Windows' code.
std::error_code LastError();
std::error_code ErrorOf(unsigned long windowsError);

} // namespace pondmark::platform::windows
