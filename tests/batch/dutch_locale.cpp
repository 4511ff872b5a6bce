// Finding or compiling the Dutch locale, whose decimal point is ",".
#include "tests/batch/dutch_locale.h"

#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "nl_NL.UTF-8";

bool installed() {
    locale_t locale = newlocale(LC_ALL_MASK, kName, nullptr);
    if (locale == nullptr) return false;
    freelocale(locale);
    return true;
}

bool compiledIn(const fs::path& folder) {
    std::error_code ignored;
    return fs::exists(folder / kName / "LC_NUMERIC", ignored);
}

// Compiles into a private folder first and renames it into place, so that
// test processes running side by side never see half a locale.
bool compileInto(const fs::path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const fs::path building = folder / ("building-" + std::to_string(::getpid()));
    fs::remove_all(building, ignored);
    fs::create_directories(building, ignored);
    const std::string command =
        "localedef -i nl_NL -f UTF-8 '" + (building / kName).string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    (void)status;  // localedef may warn and still write a usable locale
    if (compiledIn(building)) fs::rename(building / kName, folder / kName, ignored);
    fs::remove_all(building, ignored);
    return compiledIn(folder);
}

}  // namespace

std::optional<DutchLocale> dutchLocale() {
    if (installed()) return DutchLocale{kName, {}};
    const fs::path folder = EFFECTMATEN_TEST_LOCALE_DIR;
    if (compiledIn(folder) || compileInto(folder))
        return DutchLocale{kName, {"LOCPATH=" + folder.string()}};
    return std::nullopt;
}

bool skippingForbidden() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}
