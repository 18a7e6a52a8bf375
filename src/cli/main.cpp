#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/console.h"
#include "platform/process_setup.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    pondmark::platform::GuardStandardDescriptors();
    pondmark::platform::RaiseOpenFileLimit();
    const std::vector<std::string> arguments = pondmark::platform::CommandLineArguments(argc, argv);
    pondmark::cli::TStandardInput in;
    pondmark::cli::TStandardOutput output;
    std::ostream out(&output);
    // What goes to standard error comes after what went before it to standard output.
    std::cerr.tie(&out);
    const pondmark::cli::TTerminals terminals{pondmark::platform::StandardOutputIsTerminal(),
                                              pondmark::platform::StandardErrorIsTerminal()};
    const int status = pondmark::cli::FinishedStatus(pondmark::cli::Run(arguments, in, out, std::cerr, terminals), out,
                                                     output, std::cerr);
    // Standard error is flushed again as the process ends, after `out` has gone.
    std::cerr.tie(nullptr);
    return status;
}
