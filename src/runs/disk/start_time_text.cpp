/*
 * Turns a typed time of day into minutes since midnight, so 18:25 becomes 18 * 60 + 25 = 1105, and
 * raises for everything else.
 */
#include "runs/disk/start_time_text.h"

#include <stdexcept>
#include <string>

namespace pondmark {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::chrono::minutes StartTimeOfDay(std::string_view text, char separator) {
    // The length is tested first, which keeps the fixed indexes that follow within the text.
    if (text.size() == 5 && IsDigit(text[0]) && IsDigit(text[1]) && (text[2] == separator || text[2] == ':') &&
        IsDigit(text[3]) && IsDigit(text[4])) {
        const int hour = (text[0] - '0') * 10 + (text[1] - '0');
        const int minute = (text[3] - '0') * 10 + (text[4] - '0');
        if (hour < 24 && minute < 60)
            return std::chrono::hours{hour} + std::chrono::minutes{minute};
    }
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a valid time");
}

} // namespace pondmark
