#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pondmark {

// The line-by-line results file: for every line of `text`, the line as it stands (no quoting),
// a comma, its digest trimmed, and CR LF. `digestOf` gives a line's digest text; an empty text
// gives an empty file.
std::string LineDigestRecords(std::string_view text, const std::function<std::string(std::string_view)>& digestOf);

} // namespace pondmark
