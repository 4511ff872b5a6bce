// Writing a number with two decimals, as every result text does.
#pragma once

#include <string>

#include "calc/decimal_separator.h"
#include "calc/extended.h"

// Appends `value` to `out`: zero as 0.00; otherwise the value rounded to 18
// significant digits (ties to even), then to two decimals (5 rounds away from
// zero); a minus sign, kept on a value that rounds to 0.00 only when its
// magnitude is 0.001 or more; scientific form (1.5E20) from 10^18 on.
void appendNumber(std::string& out, Extended value, DecimalSeparator separator);

std::string formatNumber(Extended value, DecimalSeparator separator = DecimalSeparator{});
