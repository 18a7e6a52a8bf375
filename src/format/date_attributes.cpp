#include "format/date_attributes.h"

#include <optional>

#include "format/date_time_text.h"

namespace pondmark {

std::string DateAttributesText(const platform::TFileTimes& times, const platform::LocaleSettings& locale) {
    std::string text;
    for (const auto& [caption, stamp] : {std::pair{"  Cr: ", times.Created}, std::pair{"  LMod: ", times.LastWritten},
                                         std::pair{"  LAcc: ", times.LastAccessed}}) {
        const std::optional<platform::LocalDateTime> moment = platform::FileTimeToDTime(stamp);
        if (!moment)
            return std::string(kDateAttributesNotComputed);
        text += caption + FormatShortDateAndTimeUnlessMidnight(*moment, locale);
    }
    return text;
}

namespace {

std::string TextOrNotComputed(const std::optional<platform::TFileTimes>& times,
                              const platform::LocaleSettings& locale) {
    return times ? DateAttributesText(*times, locale) : std::string(kDateAttributesNotComputed);
}

} // namespace

std::string DateAttributesOfCurrentFile(const std::string& name, const platform::LocaleSettings& locale) {
    return TextOrNotComputed(platform::FileTimesOf(name), locale);
}

std::string DateAttributesOfOpenFile(const platform::ReadOnlyFile& file, const platform::LocaleSettings& locale) {
    return TextOrNotComputed(platform::FileTimesOf(file), locale);
}

} // namespace pondmark
