#pragma once

#include <chrono>
#include <string_view>

namespace pondmark {

// The time of day the disk window's start time edit holds, "18:25", with the user's time
// separator; the colon of the edit's own example is taken too. Any other text raises
// std::invalid_argument, naming it.
std::chrono::minutes StartTimeOfDay(std::string_view text, char separator);

} // namespace pondmark
