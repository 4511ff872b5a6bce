// Checked 80-bit extended arithmetic: each operation either yields its
// rounded result or reports that it failed.
#pragma once

#include <cfloat>
#include <cmath>
#include <optional>

static_assert(LDBL_MANT_DIG == 64,
              "Effectmaten computes in 80-bit extended precision: long double must have a "
              "64-bit significand (x87 extended, as on x86 and x86-64 with GCC or Clang)");

namespace extended {

using Value = std::optional<long double>;

// An operation fails on division by zero (0/0 included), on an invalid
// operation, on the logarithm of zero and on overflow. Underflow and inexact
// results are used as rounded. Failures are tested before or after each
// operation, so no floating-point trap or status flag is involved.
inline Value finite(long double r) {
    if (std::isinf(r) || std::isnan(r)) return std::nullopt;
    return r;
}

inline Value divide(long double num, long double den) {
    if (den == 0.0L) return std::nullopt;
    return finite(num / den);
}

inline Value squareRoot(long double x) {
    if (x < 0.0L) return std::nullopt;  // sqrt(-0) is -0 and valid
    return std::sqrt(x);
}

inline Value naturalLog(long double x) {
    if (!(x > 0.0L)) return std::nullopt;
    return std::log(x);
}

inline Value exponential(long double x) { return finite(std::exp(x)); }

}  // namespace extended
