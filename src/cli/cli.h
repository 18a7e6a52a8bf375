#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "hash/stream.h"

namespace pondmark::cli {

enum ExitStatus : int { kAllWell = 0, kMismatch = 1, kFailed = 2 };

// Whether standard output and standard error go to a terminal: a command keeps its progress line
// on a terminal alone (unless told otherwise), and takes the line away before a line of its own
// goes to the same terminal.
struct TTerminals {
    bool Output = false;
    bool Error = false;
};

// Runs pondmark-cli with the arguments after the program name; returns the exit status.
// Standard input is read only by the commands that read it.
int Run(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err,
        TTerminals terminals = {});

} // namespace pondmark::cli
