// The user's regional settings, as every Windows program here reads them: the decimal symbol.
#pragma once

#include "calc/decimal_separator.h"

// The first character of the decimal symbol of the user's regional settings, in UTF-8; "." when
// the setting is empty or cannot be read. Read anew at every call, so that a caller told of a
// change of the settings (WM_SETTINGCHANGE with "intl") gets the new symbol.
DecimalSeparator userDecimalSeparator();
