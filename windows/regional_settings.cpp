// The decimal symbol from the user's regional settings.
#include "windows/regional_settings.h"

#include <windows.h>

#include <iterator>
#include <string_view>

#include "windows/text_encoding.h"

DecimalSeparator userDecimalSeparator() {
    // The setting holds at most three characters and the terminating null; the rest is room to
    // spare.
    wchar_t symbol[16] = {};
    const int length =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, std::size(symbol));
    if (length <= 1) return {};  // failed, or an empty setting
    return DecimalSeparator(
        narrowed(std::wstring_view(symbol, static_cast<std::size_t>(length - 1))));
}
