// The fields of an 80-bit extended value, as numbers.
#pragma once

#include <cstdint>

#include "calc/extended.h"

// Reading the fields directly avoids comparisons and conversions, which are
// slow on hot formatting paths (and in software).
struct ExtendedBits {
    std::uint64_t significand;
    int exponent;  // power of two of the significand's top bit, unbiased
    bool negative;

    static ExtendedBits of(Extended value) {
        const ExtendedFields f = value.fields();
        return {f.significand, f.biasedExponent() - ExtendedFields::kBias, f.negative()};
    }

    bool isZero() const { return significand == 0; }
    bool isNormal() const { return (significand >> 63) != 0; }
};
