/*
 * Turns a file's times, looked up by name or through a file already open, into the text for the
 * dates column; both ways share one fallback, so missing times give a fixed text and not an error.
 */
#include "runs/copy/file_dates.h"

#include <optional>

#include "format/date_attributes.h"
#include "platform/file_times.h"

namespace pondmark {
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
