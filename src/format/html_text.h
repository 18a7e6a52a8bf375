#pragma once

#include <string>
#include <string_view>

namespace pondmark {

// The text with &, <, > and " written as HTML character references.
std::string HtmlEscape(std::string_view text);

} // namespace pondmark
