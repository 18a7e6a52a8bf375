/*
 * Sends the whole message, not just its names, through WithControlsEscaped before printing it.
 */
#include "cli/cli_escape.h"

#include <ostream>

namespace pondmark::cli {

void ReportError(std::ostream& err, std::string_view message) {
    err << "pondmark-cli: " << WithControlsEscaped(message) << '\n';
}

} // namespace pondmark::cli
