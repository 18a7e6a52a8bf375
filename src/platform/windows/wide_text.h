#pragma once

// The program's text is UTF-8; Windows' is UTF-16. Names pass between the two here and nowhere
// else. A name the file system holds need not be valid UTF-16 (a lone surrogate is allowed), so
// such code units are carried through UTF-8 as three-byte sequences of their own, as WTF-8
// does: every name read from a folder opens again by the text made from it.
#include <string>
#include <string_view>

namespace pondmark::platform::windows {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

} // namespace pondmark::platform::windows
