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

// True when CI is set: the test command has installed what every test needs, so a test that
// would be skipped for a missing tool or locale fails instead of passing unchecked.
bool skippingForbidden();

// Ends the calling test when `dutch` is empty: skipped, or failed where skipping is forbidden.
#define REQUIRE_DUTCH_LOCALE(dutch)                                                         \
    do {                                                                                    \
        if (dutch) break;                                                                   \
        if (skippingForbidden())                                                            \
            GTEST_FAIL() << "no Dutch locale (CI is set, so the test may not be skipped): " \
                            "install the Debian package `locales`";                         \
        GTEST_SKIP() << "no Dutch locale: install the Debian package `locales`";            \
    } while (false)
