// Extended values for tests: from long double literals, to double for
// messages, and printed by GoogleTest with their fields.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <ostream>

#include "calc/extended.h"

// The tests' decimal literals need a long double at least as precise as the
// extended type: x87 extended itself, or the 113-bit format of ARM64 Linux.
static_assert(LDBL_MANT_DIG >= 64, "the tests' literals need a long double of 64 bits or more");

// The extended value nearest to a normal long double (exact on x87; on a
// wider long double rounded to nearest, ties to even). Never inlined: clang 19
// crashes folding the 128-bit long double of WebAssembly when it weighs
// inlining this into a caller that passes a literal.
[[gnu::noinline]] inline Extended ext(long double v) {
    if (v == 0.0L) return std::signbit(v) ? -Extended(0) : Extended(0);
    int e = 0;
    const long double fraction = std::frexp(std::fabs(v), &e);  // in [0.5, 1)
    const long double scaled = std::ldexp(fraction, 64);
    std::uint64_t significand = static_cast<std::uint64_t>(scaled);
    const long double rest = scaled - static_cast<long double>(significand);
    if (rest > 0.5L || (rest == 0.5L && (significand & 1))) {
        if (++significand == 0) {
            significand = ExtendedFields::kIntegerBit;
            ++e;
        }
    }
    return Extended::fromFields(
        ExtendedFields::make(std::signbit(v), e - 1 + ExtendedFields::kBias, significand));
}

// The nearest double, for tolerances and messages.
inline double toDouble(Extended v) {
    const ExtendedFields f = v.fields();
    if (!f.isFinite()) return f.isNaN() ? NAN : (f.negative() ? -INFINITY : INFINITY);
    const int exponent = f.biasedExponent() == 0 ? 1 - ExtendedFields::kBias
                                                 : f.biasedExponent() - ExtendedFields::kBias;
    const double magnitude = std::ldexp(static_cast<double>(f.significand), exponent - 63);
    return f.negative() ? -magnitude : magnitude;
}

inline void PrintTo(const Extended& v, std::ostream* os) {
    const ExtendedFields f = v.fields();
    *os << toDouble(v) << " (" << std::hex << f.signExponent << ':' << f.significand << std::dec
        << ')';
}
