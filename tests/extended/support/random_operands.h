// Random extended operands for comparing the software type with the
// hardware: every kind of value, and pairs made to hit the hard places of
// rounding (cancellation, exact ties, overflow and underflow).
#pragma once

#include <cstdint>
#include <random>
#include <utility>

#include "calc/extended_fields.h"

class RandomOperands {
  public:
    explicit RandomOperands(std::uint64_t seed) : random_(seed) {}

    // A value of any kind: zeros, infinities, NaNs, subnormals, and normal
    // values over the whole exponent range, half of them near 1.
    ExtendedFields any();

    // Two operands, independent or related so that their sum, difference,
    // product or quotient is a hard case.
    std::pair<ExtendedFields, ExtendedFields> pair();

    std::uint64_t bits() { return random_(); }

  private:
    std::uint64_t significandPattern();
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    std::mt19937_64 random_;
};

// An operand from 10 raw bytes (8 significand, 2 sign and exponent), made
// canonical: the integer bit set exactly when the exponent field is not 0,
// as the type's values always are.
ExtendedFields canonicalOperand(const unsigned char* bytes);
