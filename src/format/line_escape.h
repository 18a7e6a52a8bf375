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

// How the lines of a listing end. After a line break a name must be escaped, as DigestLine
// escapes it; after a NUL, as sha1sum -z ends its lines, no name can end a line early, and every
// name is written as it is.
enum class TLineEnd : char { LineBreak = '\n', Nul = '\0' };

// DigestLine's line for a listing whose lines end in `end`, without that end.
std::string DigestLine(std::string_view digest, std::string_view name, TLineEnd end);

// A tagged digest line for a file, as cksum and sha256sum --tag write it: TAG (NAME) = DIGEST,
// without its end. A name that DigestLine escapes is escaped alike, the backslash before the tag;
// after a NUL, no name is.
std::string TaggedDigestLine(std::string_view tag, std::string_view digest, std::string_view name, TLineEnd end);

// Whether a name is written with the escapes DigestLine gives it, behind a leading backslash.
bool NeedsEscaping(std::string_view name);

// `text` with its backslashes (as DigestLine) and line breaks written as \\, \n and \r, so that
// it stays on one line whatever the names in it hold.
std::string OnOneLine(std::string_view text);

// `text` as OnOneLine writes it, with every other control character written as \xHH: those
// below 32, DEL, and U+0080 to U+009F (as UTF-8, "\xc2\x9b"). Shown on a terminal, a name can
// then neither split the line nor move the cursor, change colours or hide what follows it.
std::string WithControlsEscaped(std::string_view text);

// The first 200 characters of a name, and "..." when it has more: a message that quotes a name
// from outside (a list's) stays short, whatever the name's length.
std::string ShortenedForMessage(std::string_view name);

// A name written with escapes: \\, \n and \r, as the program and sha1sum write them, undone;
// none for any other escape or a backslash at the end.
std::optional<std::string> WithoutEscapes(std::string_view name);

} // namespace pondmark
