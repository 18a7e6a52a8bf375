#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pondmark {

// One entry of a help text in two columns: `term` from the third column, `text` from `column`
// on, its words wrapped so that no line is wider than `width` unless a word alone is. A term
// that leaves no blank before `column` stands on a line of its own. Every line ends with a line
// break.
std::string TermAndText(std::string_view term, std::string_view text, std::size_t column, std::size_t width);

} // namespace pondmark
