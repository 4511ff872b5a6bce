// A Dutch locale for tests of the decimal separator, where one can be had.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct DutchLocale {
    std::string name;  // for LC_ALL, LC_NUMERIC or LANG
    // Environment entries that make the locale findable: empty when it is
    // installed, else LOCPATH naming a folder where it was compiled.
    std::vector<std::string> environment;
};

// nl_NL.UTF-8 as installed, or else compiled once with localedef into the
// test build folder; empty when neither works (no `locales` package).
std::optional<DutchLocale> dutchLocale();
