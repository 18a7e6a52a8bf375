#include "platform/locale_settings.h"

#include <langinfo.h>
#include <locale.h>

namespace pondmark::platform {

LocaleSettings SystemLocaleSettings() {
    LocaleSettings settings;
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return settings;
    if (const char* radix = nl_langinfo_l(RADIXCHAR, user); radix != nullptr && *radix != '\0')
        settings.DecimalSeparator = radix;
    freelocale(user);
    return settings;
}

} // namespace pondmark::platform
