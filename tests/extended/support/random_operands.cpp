// Operands spread over every kind of value and every hard place of rounding.
#include "tests/extended/support/random_operands.h"

#include <cstring>

namespace {

using F = ExtendedFields;

int clampExponent(int e) { return e < 1 ? 1 : (e > 0x7FFE ? 0x7FFE : e); }

}  // namespace

ExtendedFields canonicalOperand(const unsigned char* bytes) {
    F f;
    std::memcpy(&f.significand, bytes, 8);
    std::memcpy(&f.signExponent, bytes + 8, 2);
    if (f.biasedExponent() == 0)
        f.significand &= ~F::kIntegerBit;
    else
        f.significand |= F::kIntegerBit;
    return f;
}

std::uint64_t RandomOperands::significandPattern() {
    std::uint64_t s = random_();
    switch (below(6)) {
        case 0:
            s &= ~0ull << below(64);
            break;  // trailing zeros: short significands
        case 1:
            s |= (1ull << below(64)) - 1;
            break;  // trailing ones
        case 2:
            s = 0;
            break;  // a power of two
        case 3:
            s &= ~0ull >> (1 + below(63));
            break;  // leading zeros after the integer bit
        default:
            break;
    }
    return s | F::kIntegerBit;
}

ExtendedFields RandomOperands::any() {
    const bool negative = (random_() & 1) != 0;
    switch (below(64)) {
        case 0:
            return F::make(negative, 0, 0);
        case 1:
            return F::infinity(negative);
        case 2: {  // a NaN, quiet or signalling, with a random payload
            const std::uint64_t payload = (random_() >> 2) | 1;
            const std::uint64_t quiet = (random_() & 1) ? 1ull << 62 : 0;
            return F::make(negative, 0x7FFF, F::kIntegerBit | quiet | payload);
        }
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:  // subnormal
            return F::make(negative, 0, (significandPattern() >> (1 + below(63))) | 1);
        default:
            break;
    }
    const int exponent = (random_() & 1) ? 1 + below(0x7FFE) : F::kBias - 70 + below(140);
    return F::make(negative, exponent, significandPattern());
}

std::pair<ExtendedFields, ExtendedFields> RandomOperands::pair() {
    const F a = any();
    if (!a.isFinite() || a.isZero()) return {a, any()};
    const bool negative = (random_() & 1) != 0;
    const int e = a.biasedExponent();
    switch (below(6)) {
        case 0: {  // cancellation: nearly the same magnitude, exponents equal or next
            const std::uint64_t flip = random_() >> below(64);
            const int shift = below(3) - 1;
            if (e == 0) return {a, F::make(negative, 0, a.significand ^ (flip >> 1))};
            return {a, F::make(negative, clampExponent(e + shift),
                               (a.significand ^ flip) | F::kIntegerBit)};
        }
        case 1: {  // a tie or near-tie in a sum: the other operand at half a unit of a
            const int distance = 63 + below(4);
            const std::uint64_t s = below(2) ? F::kIntegerBit : significandPattern();
            if (e - distance < 1) return {a, F::make(negative, 0, s >> (1 + below(4)))};
            return {a, F::make(negative, e - distance, s)};
        }
        case 2: {  // short significands: products with exact ties
            const std::uint64_t sa = (random_() | F::kIntegerBit) & (~0ull << (30 + below(4)));
            const std::uint64_t sb = (random_() | F::kIntegerBit) & (~0ull << (30 + below(4)));
            const int ea = F::kBias - 40 + below(80);
            return {F::make(a.negative(), ea, sa),
                    F::make(negative, F::kBias - 40 + below(80), sb)};
        }
        case 3: {  // products and quotients at the overflow limit
            const int ea = F::kBias + 8000 + below(383);
            const int eb = 2 * F::kBias + 16383 - ea - 2 + below(5);
            return {
                F::make(a.negative(), ea, significandPattern()),
                F::make(negative, below(2) ? clampExponent(eb) : clampExponent(2 * F::kBias - eb),
                        significandPattern())};
        }
        case 4: {  // products and quotients at the underflow limit and in the subnormals
            const int ea = F::kBias - 8000 - below(383);
            const int target = -16382 - below(70);  // the result's exponent
            const int eb = target - (ea - F::kBias) + F::kBias;
            return {
                F::make(a.negative(), ea, significandPattern()),
                F::make(negative, below(2) ? clampExponent(eb) : clampExponent(2 * F::kBias - eb),
                        significandPattern())};
        }
        default:
            return {a, any()};
    }
}
