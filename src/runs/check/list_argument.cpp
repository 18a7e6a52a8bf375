#include "runs/check/list_argument.h"

namespace pondmark {

std::optional<std::string> ListArgument(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--")
            return i + 1 < arguments.size() ? std::optional(arguments[i + 1]) : std::nullopt;
        // An option the toolkit left, or one this program does not know, names no list.
        if (!arguments[i].empty() && arguments[i].front() != '-')
            return arguments[i];
    }
    return std::nullopt;
}

} // namespace pondmark
