#pragma once

#include <string>

namespace pondmark::platform {

// The user's conventions for numbers and times, taken from the environment's locale. Texts of
// the program are formatted with these; tests pass their own.
struct LocaleSettings {
    std::string DecimalSeparator = ".";
    char DateSeparator = '/';
    // The date in short, as a strftime pattern ("%d/%m/%Y", "%m/%d/%y", ...).
    std::string ShortDateFormat = "%d/%m/%Y";
    char TimeSeparator = ':';
    // The time of day in full, as a strftime pattern of the C library ("%H:%M:%S", "%r", ...).
    std::string LongTimeFormat = "%H:%M:%S";
};

// Reads the locale the environment names (LANG, LC_ALL, LC_NUMERIC, LC_TIME) without changing
// the process's own C locale, so that files the program writes never depend on it.
LocaleSettings SystemLocaleSettings();

} // namespace pondmark::platform
