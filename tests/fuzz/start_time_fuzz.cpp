// The disk window's start time: with the user's separator or the colon, a time read is within the
// day and is the text written back; any other text raises std::invalid_argument naming it.
#include <stdexcept>

#include "fuzz_require.h"
#include "runs/disk/start_time_text.h"

using namespace pondmark;
using namespace pondmark::fuzz;

namespace {

std::string TextOfTime(std::chrono::minutes time, char separator) {
    const auto hour = static_cast<int>(time.count() / 60);
    const auto minute = static_cast<int>(time.count() % 60);
    return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), separator,
            static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = TextOf(data, size);
    for (const char separator : {':', '.', 'h'}) {
        try {
            const std::chrono::minutes time = StartTimeOfDay(text, separator);
            Require(time.count() >= 0 && time.count() < 24 * 60, "a time of day is within the day");
            Require(text == TextOfTime(time, separator) || text == TextOfTime(time, ':'),
                    "a time read is the text written back");
        } catch (const std::invalid_argument& refused) {
            // The message is a C string: it names the text up to a NUL.
            Require(std::string_view(refused.what()).find(text.substr(0, text.find('\0'))) != std::string_view::npos,
                    "a refusal names the text");
        }
    }
    return 0;
}
