/*
 * Lists the system's disks, one line each, printed as the listing finds them.
 */
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "format/disk_list_line.h"
#include "platform/disk_drives.h"
#include "platform/locale_settings.h"

namespace pondmark::cli {

int RunDisksCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                    const std::filesystem::path& sysBlockRoot) {
    // Outside the try block, so that a usage error reaches the caller as one and is not reported
    // as a failed listing.
    if (!ParseArguments(arguments, {}).Operands.empty())
        throw UsageError("disks takes no operands");
    const std::string decimalSeparator = platform::SystemLocaleSettings().DecimalSeparator;
    try {
        // Printing inside the callback, not after it, is what keeps the disks already found when a
        // later one fails.
        platform::ListDiskDrives(sysBlockRoot, [&](const platform::TDiskDrive& disk) {
            out << DiskListLine(disk, decimalSeparator) << '\n';
        });
    } catch (const std::exception& error) {
        // The disks listed until then stay listed.
        out.flush();
        ReportError(err, DiskListingErrorLine(error));
        return kFailed;
    }
    return kAllWell;
}

} // namespace pondmark::cli
