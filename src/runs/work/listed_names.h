#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "hash/stream.h"

namespace pondmark {

// No name of a list may be longer. A path the system takes is far shorter, and a list without a
// NUL would otherwise grow one name without end.
inline constexpr std::size_t kLongestListedName = std::size_t{1} << 20;

// A name read from a list, or why it is not taken.
struct TListedName {
    std::string Name;
    std::string Refusal; // empty for a name to take; otherwise "LIST:N: " and the reason
};

// The names that `list` holds, each ended by a NUL (the last one may end with the list instead),
// as du and wc take them with --files0-from: each told to `named` as soon as it has been read,
// so that a list of any length is worked through in little memory. A name is any bytes, taken as
// they are: nothing is escaped. An empty name, a name longer than kLongestListedName (whose
// bytes are not kept) and, in a list read from standard input, the name "-" are refused.
// `list` "-" is standard input, `in`. A list that cannot be opened or read raises, as does a
// device of characters or a socket, which has no end to read to.
void ReadListedNames(const std::string& list, TStream& in, const std::function<void(const TListedName&)>& named);

} // namespace pondmark
