#pragma once

#include <string>
#include <string_view>

#include "platform/file_times.h"
#include "platform/locale_settings.h"

namespace pondmark {

inline constexpr std::string_view kDateAttributesNotComputed = "Date attributes could not be computed";

// "  Cr: " and the creation, "  LMod: " and the last write, "  LAcc: " and the last access, each
// as the user's clock showed it then (a time at exactly midnight shows its date alone).
std::string DateAttributesText(const platform::TFileTimes& times, const platform::LocaleSettings& locale);

} // namespace pondmark
