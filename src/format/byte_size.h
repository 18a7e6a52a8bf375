#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pondmark {

// A byte count in binary units with at most two decimals: "1.5 KiB", "1024 bytes", " bytes" for 0.
// Each unit is used only for counts strictly greater than one of it.
// The separator is the locale's (LocaleSettings::DecimalSeparator) that the caller was given.
std::string FormatByteSize(std::uint64_t count, std::string_view decimalSeparator);

} // namespace pondmark
