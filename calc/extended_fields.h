// The stored form of an 80-bit extended value, shared by both implementations
// of the extended type and by the logarithm and exponential.
#pragma once

#include <cstdint>

// x87 extended layout: a 64-bit significand with an explicit integer bit, 15
// exponent bits (bias 16383) and the sign. Exponent field 0 holds zeros and
// subnormals, 0x7FFF infinities (significand 2^63) and NaNs.
struct ExtendedFields {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = 1ull << 63;

    constexpr bool negative() const { return (signExponent & 0x8000) != 0; }
    constexpr int biasedExponent() const { return signExponent & 0x7FFF; }
    constexpr bool isZero() const { return biasedExponent() == 0 && significand == 0; }
    constexpr bool isInfinity() const {
        return biasedExponent() == kMaxExponent && significand == kIntegerBit;
    }
    constexpr bool isNaN() const {
        return biasedExponent() == kMaxExponent && significand != kIntegerBit;
    }
    constexpr bool isFinite() const { return biasedExponent() != kMaxExponent; }

    static constexpr ExtendedFields make(bool negative, int biasedExponent,
                                         std::uint64_t significand) {
        return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)};
    }
    static constexpr ExtendedFields infinity(bool negative) {
        return make(negative, kMaxExponent, kIntegerBit);
    }
    // What the x87 delivers for an invalid operation ("real indefinite").
    static constexpr ExtendedFields defaultNaN() {
        return make(true, kMaxExponent, 0xC000000000000000ull);
    }

    friend constexpr bool operator==(const ExtendedFields&, const ExtendedFields&) = default;
};
