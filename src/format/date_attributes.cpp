/*
 * Joins a file's three time stamps into one captioned line, converting each to local time and
 * formatting it with the user's settings.
 */
#include "format/date_attributes.h"

#include <optional>

#include "format/date_time_text.h"

namespace pondmark {

std::string DateAttributesText(const platform::TFileTimes& times, const platform::LocaleSettings& locale) {
    std::string text;
    for (const auto& [caption, stamp] : {std::pair{"  Cr: ", times.Created}, std::pair{"  LMod: ", times.LastWritten},
                                         std::pair{"  LAcc: ", times.LastAccessed}}) {
        const std::optional<platform::LocalDateTime> moment = platform::FileTimeToDTime(stamp);
        // One stamp that cannot be converted discards the parts already gathered, so the result is
        // either all three times or the message alone.
        if (!moment)
            return std::string(kDateAttributesNotComputed);
        text += caption + FormatShortDateAndTimeUnlessMidnight(*moment, locale);
    }
    return text;
}

} // namespace pondmark
