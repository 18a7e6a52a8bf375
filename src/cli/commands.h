#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>

#include "cli/cli.h"
#include "hash/stream.h"

namespace pondmark::cli {

// Each command takes the arguments after its name and returns the exit status; wrong
// arguments raise UsageError. Those that take long keep a progress line on a terminal.
int RunTextCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out);
int RunFileCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err,
                   TTerminals terminals = {});
int RunFilesCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                    TTerminals terminals = {});
int RunCompareFilesCommand(std::span<const std::string> arguments, std::ostream& out);
int RunCompareDirsCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                          TTerminals terminals = {});
int RunCheckCommand(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err,
                    TTerminals terminals = {});
// The disks are those that `sysBlockRoot` lists (the kernel's, but in tests).
int RunDisksCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                    const std::filesystem::path& sysBlockRoot);
int RunDiskCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& sysBlockRoot, TTerminals terminals = {});
int RunCopyCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                   TTerminals terminals = {});

} // namespace pondmark::cli
