// Natural logarithm and exponential of extended values, correctly rounded
// (to nearest) in integer arithmetic, so that every build gives the same bits.
#pragma once

#include "calc/extended_fields.h"

// log: a NaN for a NaN or a negative argument, −infinity for either zero.
ExtendedFields correctlyRoundedLog(ExtendedFields x);

// exp: +infinity on overflow, 0 or a subnormal on underflow.
ExtendedFields correctlyRoundedExp(ExtendedFields x);
