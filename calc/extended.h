// Checked 80-bit extended arithmetic: each operation either yields its
// rounded result or reports that it failed.
#pragma once

#include <optional>

// The build chooses the implementation (EFFECTMATEN_EXTENDED): the x87's
// long double, or the same results in integer arithmetic on any processor.
#if defined(EFFECTMATEN_EXTENDED_SOFTWARE)
#include "calc/soft_extended.h"
using Extended = SoftExtended;
#else
#include "calc/x87_extended.h"
using Extended = X87Extended;
#endif

namespace extended {

using Value = std::optional<Extended>;

// An operation fails on division by zero (0/0 included), on an invalid
// operation, on the logarithm of zero and on overflow. Underflow and inexact
// results are used as rounded. Failures are tested before or after each
// operation, so no floating-point trap or status flag is involved.
inline Value finite(Extended r) {
    if (!isfinite(r)) return std::nullopt;
    return r;
}

inline Value divide(Extended num, Extended den) {
    if (den == Extended(0)) return std::nullopt;
    return finite(num / den);
}

inline Value squareRoot(Extended x) {
    if (x < Extended(0)) return std::nullopt;  // sqrt(-0) is -0 and valid
    return sqrt(x);
}

inline Value naturalLog(Extended x) {
    if (!(x > Extended(0))) return std::nullopt;
    return log(x);
}

inline Value exponential(Extended x) { return finite(exp(x)); }

}  // namespace extended
