#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/byte_stream.h"

namespace pondmark::test {

// What a run of pondmark-cli came to: its exit status and what it wrote.
struct Result {
    int Status;
    std::string Out;
    std::string Err;
};

// Runs pondmark-cli with `arguments`, standard input holding `input` and then failing with
// `inputFailure` when that is given.
inline Result RunCli(std::vector<std::string> arguments, const std::string& input = "",
                     const std::string& inputFailure = "") {
    TByteStream in(input, inputFailure);
    std::ostringstream out, err;
    const int status = cli::Run(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

} // namespace pondmark::test
