#include "cli/cli_escape.h"

namespace pondmark::cli {

std::string DigestLine(std::string_view digest, std::string_view name) {
    const bool escape = name.find_first_of("\\\n\r") != std::string_view::npos;
    std::string line = escape ? "\\" : "";
    line.append(digest).append("  ");
    for (char c : name) {
        if (!escape)
            line += c;
        else if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

} // namespace pondmark::cli
