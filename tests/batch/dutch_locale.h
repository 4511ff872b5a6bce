// A Dutch locale for tests of the decimal separator, where one can be had.
#pragma once

#include <cstdlib>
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

// In a test body: ends the test when `dutch` is empty, as skipped, or as
// failed when the environment variable CI is set (the test command installs
// the `locales` package, so there a missing locale is a fault).
#define SKIP_OR_FAIL_WITHOUT(dutch)                                                  \
    do {                                                                             \
        if (dutch) break;                                                            \
        if (std::getenv("CI") != nullptr)                                            \
            FAIL() << "no Dutch locale, and CI is set: install the package locales"; \
        GTEST_SKIP() << "no Dutch locale: install the Debian package `locales`";     \
    } while (false)
