#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pondmark {

// A digest line for a file: DIGEST, two spaces, NAME. A name holding a backslash or a line break
// would make the line ambiguous or split it, so such a line starts with a backslash and the name
// has those characters written as \\, \n and \r (as sha1sum writes them). Where the backslash
// separates folders (Windows) it is written as it is: every path holds it, and no name can.
std::string DigestLine(std::string_view digest, std::string_view name);

// Whether a name is written with the escapes DigestLine gives it, behind a leading backslash.
bool NeedsEscaping(std::string_view name);

// `text` with its backslashes (as DigestLine) and line breaks written as \\, \n and \r, so that
// it stays on one line whatever the names in it hold.
std::string OnOneLine(std::string_view text);

// A name written with escapes: \\, \n and \r, as the program and sha1sum write them, undone;
// none for any other escape or a backslash at the end.
std::optional<std::string> WithoutEscapes(std::string_view name);

} // namespace pondmark
