#pragma once

#include <string>
#include <string_view>

namespace pondmark::cli {

// A digest line for a file: DIGEST, two spaces, NAME. A name holding a backslash or a line break
// would make the line ambiguous or split it, so such a line starts with a backslash and the name
// has those characters written as \\, \n and \r (as sha1sum writes them).
std::string DigestLine(std::string_view digest, std::string_view name);

} // namespace pondmark::cli
