#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace pondmark::cli {

enum ExitStatus : int { kAllWell = 0, kMismatch = 1, kFailed = 2 };

// Runs pondmark-cli with the arguments after the program name; returns the exit status.
int Run(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace pondmark::cli
