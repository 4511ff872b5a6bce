// MPFR's correctly rounded logarithm and exponential of extended values, the
// x87 exponent range and subnormals included: the reference for ours.
#pragma once

#include "calc/extended_fields.h"

ExtendedFields mpfrLog(ExtendedFields x);
ExtendedFields mpfrExp(ExtendedFields x);

// How hard log or exp of x is to round: the number of bits after the
// rounding bit that agree with it being exactly half a unit (0 for an easy
// case, about 30 or more for one that the first, 128-bit path cannot decide).
int mpfrLogHardness(ExtendedFields x);
int mpfrExpHardness(ExtendedFields x);
