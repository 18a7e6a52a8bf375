#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pondmark {

// The bytes of a multi-line input as the program digests them: each line break is CR LF,
// whether the input gave it as LF or as CR LF; nothing is added after the last line.
std::string WithCrLfLineBreaks(std::string_view text);

// The lines of a text, split at its line breaks (LF or CR LF), without the breaks. A line break
// at the very end starts no further line, and an empty text has no lines at all.
std::vector<std::string_view> TextLines(std::string_view text);

} // namespace pondmark
