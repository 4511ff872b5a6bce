// Natural logarithm and exponential of extended values, correctly rounded
// (to nearest) in integer arithmetic, so that every build gives the same bits.
#pragma once

#include <optional>

#include "calc/extended_fields.h"

// log: a NaN for a NaN or a negative argument, −infinity for either zero.
ExtendedFields correctlyRoundedLog(ExtendedFields x);

// exp: +infinity on overflow, 0 or a subnormal on underflow.
ExtendedFields correctlyRoundedExp(ExtendedFields x);

// The first, 128-bit path alone: its result, or nothing when the result lies
// too near a rounding boundary for that precision (then the 256-bit path
// decides). For the tests of the rounding test.
namespace log_exp_detail {
std::optional<ExtendedFields> firstPathLog(ExtendedFields x);
std::optional<ExtendedFields> firstPathExp(ExtendedFields x);
}  // namespace log_exp_detail
