/*
 * Turns the first argument into a call of the matching command and every outcome into an exit
 * status. Commands get the arguments after their own name and signal trouble by throwing; the
 * handlers here write the message to `err`. UsageError also brings the usage text, while
 * HelpRequest is no failure and ends with kAllWell.
 */
#include "cli/cli.h"

#include <ostream>

#include "build_config.h"
#include "cli/cli_escape.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "hash/hash_path.h"
#include "platform/disk_drives.h"

namespace pondmark::cli {

int Run(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err,
        TTerminals terminals) {
    // Stays empty when there are no arguments. It then matches no command, so subspan(1) below is
    // reached only with at least one argument.
    const std::string_view command = arguments.empty() ? std::string_view() : arguments[0];
    try {
        if (command == kHelpOption.Long || command == kHelpOption.Short) {
            out << Help();
            return kAllWell;
        }
        if (command == "--version") {
            out << "pondmark-cli " << PONDMARK_VERSION << "\n";
            // Names, for each algorithm, the implementation active on this machine.
            for (int i = 0; i < static_cast<int>(kHashAlgorithmCaptions.size()); ++i)
                out << kHashAlgorithmCaptions[i] << ": " << HashPathName(ActiveHashPath(static_cast<HashAlgorithm>(i)))
                    << "\n";
            return kAllWell;
        }
        if (command == "text")
            return RunTextCommand(arguments.subspan(1), in, out);
        if (command == "file")
            return RunFileCommand(arguments.subspan(1), in, out, err, terminals);
        if (command == "files")
            return RunFilesCommand(arguments.subspan(1), out, err, terminals);
        if (command == "compare-files")
            return RunCompareFilesCommand(arguments.subspan(1), out);
        if (command == "compare-dirs")
            return RunCompareDirsCommand(arguments.subspan(1), out, err, terminals);
        if (command == "check")
            return RunCheckCommand(arguments.subspan(1), in, out, err, terminals);
        if (command == "disks")
            return RunDisksCommand(arguments.subspan(1), out, err, platform::kSysBlockRoot);
        if (command == "disk")
            return RunDiskCommand(arguments.subspan(1), out, err, platform::kSysBlockRoot, terminals);
        if (command == "copy")
            return RunCopyCommand(arguments.subspan(1), out, err, terminals);
        throw UsageError(command.empty() ? "no command given" : "unknown command \"" + std::string(command) + "\"");
    } catch (const HelpRequest&) {
        // Must be caught ahead of std::exception if it derives from it, or a request for help
        // would end as an error.
        out << CommandHelp(command);
        return kAllWell;
    } catch (const UsageError& error) {
        // Puts what the command has already printed ahead of the error message.
        out.flush();
        ReportError(err, error.what());
        err << Usage();
    } catch (const std::exception& error) {
        out.flush();
        ReportError(err, error.what());
    }
    return kFailed;
}

} // namespace pondmark::cli
