#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pondmark {

// The digest list the program was started with, as a file manager names it: the first of its
// arguments (those after its own name) that is no option, or the one after "--". None when
// there is none: the program starts as it does without arguments.
std::optional<std::string> ListArgument(const std::vector<std::string>& arguments);

} // namespace pondmark
