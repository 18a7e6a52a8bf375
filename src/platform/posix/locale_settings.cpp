#include "platform/locale_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace pondmark::platform {
namespace {

// The first character between two conversions of a pattern such as "%d.%m.%Y".
char SeparatorOf(std::string_view pattern, char fallback) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%') {
            ++i;
            continue;
        }
        if (pattern[i] != ' ')
            return pattern[i];
    }
    return fallback;
}

// Reads one category of the user's locale; false when the locale it names is not installed.
template <typename Read> bool WithUserLocale(int categoryMask, Read&& read) {
    locale_t user = newlocale(categoryMask, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return false;
    read(user);
    freelocale(user);
    return true;
}

} // namespace

LocaleSettings SystemLocaleSettings() {
    LocaleSettings settings;
    WithUserLocale(LC_NUMERIC_MASK, [&](locale_t user) {
        if (const char* radix = nl_langinfo_l(RADIXCHAR, user); radix != nullptr && *radix != '\0')
            settings.DecimalSeparator = radix;
    });
    WithUserLocale(LC_TIME_MASK, [&](locale_t user) {
        if (const char* date = nl_langinfo_l(D_FMT, user); date != nullptr && *date != '\0') {
            settings.ShortDateFormat = date;
            settings.DateSeparator = SeparatorOf(date, settings.DateSeparator);
        }
        if (const char* time = nl_langinfo_l(T_FMT, user); time != nullptr && *time != '\0') {
            // "%r" and "%X" stand for whole patterns of their own; the separator is read from the
            // 24-hour pattern then.
            settings.LongTimeFormat = time;
            settings.TimeSeparator = SeparatorOf(std::string_view(time) == "%r" ? "%H:%M:%S" : time, ':');
        }
    });
    return settings;
}

} // namespace pondmark::platform
