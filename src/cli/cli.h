#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "hash/stream.h"

namespace pondmark::cli {

enum ExitStatus : int { kAllWell = 0, kMismatch = 1, kFailed = 2 };

// Runs pondmark-cli with the arguments after the program name; returns the exit status.
// Standard input is read only by the commands that read it.
int Run(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err);

} // namespace pondmark::cli
