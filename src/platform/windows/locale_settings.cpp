#include "platform/locale_settings.h"

#include <windows.h>

#include <optional>

#include "platform/windows/wide_text.h"

namespace pondmark::platform {
namespace {

std::optional<std::wstring> UserLocaleInfo(LCTYPE item) {
    wchar_t text[LOCALE_NAME_MAX_LENGTH * 4]{};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, static_cast<int>(std::size(text)));
    if (length <= 1)
        return std::nullopt;
    return std::wstring(text, static_cast<std::size_t>(length - 1));
}

// Windows' picture of a date or time ("dd/MM/yyyy", "HH:mm:ss", "h:mm:ss tt") as the strftime
// pattern the program formats with. strftime has no day, month or hour without its leading zero,
// so "d", "M" and "h" read as "dd", "MM" and "hh"; quoted text stays as it is.
std::string StrftimePatternOf(const std::wstring& picture) {
    std::string pattern;
    for (std::size_t i = 0; i < picture.size();) {
        const wchar_t letter = picture[i];
        if (letter == L'\'') {
            const std::size_t end = picture.find(L'\'', i + 1);
            const std::wstring quoted = picture.substr(i + 1, end == std::wstring::npos ? end : end - i - 1);
            for (char c : windows::Utf8FromWide(quoted))
                pattern += c == '%' ? std::string("%%") : std::string(1, c);
            i = end == std::wstring::npos ? picture.size() : end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == letter)
            ++run;
        switch (letter) {
        case L'd':
            pattern += run >= 4 ? "%A" : run == 3 ? "%a" : "%d";
            break;
        case L'M':
            pattern += run >= 4 ? "%B" : run == 3 ? "%b" : "%m";
            break;
        case L'y':
            pattern += run >= 3 ? "%Y" : "%y";
            break;
        case L'H':
            pattern += "%H";
            break;
        case L'h':
            pattern += "%I";
            break;
        case L'm':
            pattern += "%M";
            break;
        case L's':
            pattern += "%S";
            break;
        case L't':
            pattern += "%p";
            break;
        default:
            for (char c : windows::Utf8FromWide(picture.substr(i, run)))
                pattern += c == '%' ? std::string("%%") : std::string(1, c);
            break;
        }
        i += run;
    }
    return pattern;
}

// A separator of one byte; a longer one (Windows allows up to three characters) leaves the default.
char FirstCharacterOf(const std::wstring& text, char fallback) {
    const std::string utf8 = windows::Utf8FromWide(text);
    return utf8.size() == 1 ? utf8[0] : fallback;
}

} // namespace

LocaleSettings SystemLocaleSettings() {
    LocaleSettings settings;
    if (const auto decimal = UserLocaleInfo(LOCALE_SDECIMAL))
        settings.DecimalSeparator = windows::Utf8FromWide(*decimal);
    if (const auto date = UserLocaleInfo(LOCALE_SDATE))
        settings.DateSeparator = FirstCharacterOf(*date, settings.DateSeparator);
    if (const auto shortDate = UserLocaleInfo(LOCALE_SSHORTDATE))
        settings.ShortDateFormat = StrftimePatternOf(*shortDate);
    if (const auto time = UserLocaleInfo(LOCALE_STIME))
        settings.TimeSeparator = FirstCharacterOf(*time, settings.TimeSeparator);
    if (const auto longTime = UserLocaleInfo(LOCALE_STIMEFORMAT))
        settings.LongTimeFormat = StrftimePatternOf(*longTime);
    return settings;
}

} // namespace pondmark::platform
