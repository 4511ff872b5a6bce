// The fields of an 80-bit extended value, read from its bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "calc/extended.h"

// x87 extended layout: a 64-bit significand with an explicit integer bit,
// then 15 exponent bits and the sign. Reading the fields directly avoids
// x87 comparisons and conversions, which are slow on hot formatting paths.
struct ExtendedBits {
    std::uint64_t significand;
    int exponent;  // power of two of the significand's top bit, unbiased
    bool negative;

    static ExtendedBits of(long double value) {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &value, sizeof bytes);
        std::uint64_t significand = 0;
        std::uint16_t signAndExponent = 0;
        std::memcpy(&significand, bytes, sizeof significand);
        std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
        return {significand, static_cast<int>(signAndExponent & 0x7FFF) - 16383,
                (signAndExponent & 0x8000) != 0};
    }

    bool isZero() const { return significand == 0; }
    bool isNormal() const { return (significand >> 63) != 0; }
};
