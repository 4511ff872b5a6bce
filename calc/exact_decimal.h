// Exact rounding of an extended value to 18 significant decimal digits.
#pragma once

#include <cstdint>

#include "calc/extended.h"

// value = digits × 10^(exponent − 17), digits in [10^17, 10^18): exponent is
// the power of ten of the first significant digit.
struct Decimal18 {
    std::uint64_t digits;
    int exponent;

    friend bool operator==(const Decimal18&, const Decimal18&) = default;
};

// Rounds a positive finite magnitude to 18 significant digits, ties to even,
// working from the exact binary value. Slow but valid over the whole
// extended range, denormals included.
Decimal18 roundTo18DigitsExact(Extended magnitude);

// The same result, fast for magnitudes from 10^-10 up to 10^18; falls back to
// the exact big-number method elsewhere.
Decimal18 roundTo18Digits(Extended magnitude);
