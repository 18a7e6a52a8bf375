#pragma once

#include <string>

namespace pondmark::platform {

// The user's conventions for numbers, taken from the environment's locale. Texts of the program
// are formatted with these; tests pass their own.
struct LocaleSettings {
    std::string DecimalSeparator = ".";
};

// Reads the locale the environment names (LANG, LC_ALL, LC_NUMERIC) without changing the
// process's own C locale, so that files the program writes never depend on it.
LocaleSettings SystemLocaleSettings();

} // namespace pondmark::platform
