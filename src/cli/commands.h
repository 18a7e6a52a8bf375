#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "hash/stream.h"

namespace pondmark::cli {

// Each command takes the arguments after its name and returns the exit status; wrong
// arguments raise UsageError.
int RunTextCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out);
int RunFileCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err);
int RunFilesCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
int RunCopyCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace pondmark::cli
