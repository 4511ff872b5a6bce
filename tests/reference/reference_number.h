// The number rule of the result texts, worked out on exact decimal digits.
#pragma once

#include <string>
#include <string_view>

#include "extended_mpfr.h"

namespace reference {

// Writes `value` for a "%.2f" place of a result text: zero as 0<sep>00;
// otherwise the exact decimal value rounded to 18 significant digits (ties
// to even), then to two decimals (a third decimal of 5 or more rounds away
// from zero); "-" kept on a value that rounds to zero only from 0.001 on;
// from 10^18 on the 18 digits in scientific form.
std::string writeNumber(const Ext& value, std::string_view separator);

}  // namespace reference
