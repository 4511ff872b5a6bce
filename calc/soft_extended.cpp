// Addition, multiplication, division and square root on 64-bit significands
// with 128-bit intermediates, rounded once as the x87 rounds.
#include "calc/soft_extended.h"

#include <bit>
#include <utility>

#include "calc/correct_log_exp.h"
#include "calc/int128_math.h"

namespace {

using int128::U128;
using F = ExtendedFields;

// A finite non-zero value as significand × 2^(exponent − 63), the significand
// normalised (top bit set) even for a subnormal.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked unpack(F f) {
    const int biased = f.biasedExponent();
    if (biased == 0) {  // subnormal: the exponent of field 1, then normalised
        const int shift = std::countl_zero(f.significand);
        return {f.negative(), 1 - F::kBias - shift, f.significand << shift};
    }
    return {f.negative(), biased - F::kBias, f.significand};
}

// Rounds hi.lo × 2^(exponent − 63) to the format, hi normalised and lo the
// bits below it (its lowest bit may be a sticky bit), with gradual underflow
// and overflow to infinity.
F roundAndPack(bool negative, int exponent, U128 value) {
    int biased = exponent + F::kBias;
    if (biased <= 0) {
        // Subnormal: the significand moves right so that its exponent field
        // is 1 − bias, and is rounded only there.
        value = int128::shiftRightSticky(value, 1 - biased);
        biased = 0;
    }
    const bool half = (value.lo >> 63) != 0;
    const bool rest = (value.lo << 1) != 0;
    std::uint64_t significand = value.hi;
    if (half && (rest || (significand & 1))) {
        if (++significand == 0) {  // carried out of the top: the next binade
            significand = F::kIntegerBit;
            ++biased;
        } else if (biased == 0 && significand == F::kIntegerBit) {
            biased = 1;  // the largest subnormal rounded up to the smallest normal
        }
    }
    if (biased >= F::kMaxExponent) return F::infinity(negative);
    return F::make(negative, biased, significand);
}

// A NaN operand comes back quietened. Of two, a quiet one before a
// signalling one, else the one with the larger significand, else the
// positive one.
F propagateNaN(F a, F b) {
    const std::uint64_t quiet = 1ull << 62;
    if (a.isNaN() && b.isNaN()) {
        const bool aQuiet = (a.significand & quiet) != 0, bQuiet = (b.significand & quiet) != 0;
        const F& chosen = aQuiet != bQuiet                 ? (aQuiet ? a : b)
                          : a.significand != b.significand ? (a.significand > b.significand ? a : b)
                                                           : (a.negative() ? b : a);
        return {chosen.significand | quiet, chosen.signExponent};
    }
    const F& nan = a.isNaN() ? a : b;
    return {nan.significand | quiet, nan.signExponent};
}

bool magnitudeLess(F a, F b) {
    if (a.biasedExponent() != b.biasedExponent()) return a.biasedExponent() < b.biasedExponent();
    return a.significand < b.significand;
}

F add(F a, F b) {
    if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
    if (a.isInfinity() || b.isInfinity()) {
        if (a.isInfinity() && b.isInfinity() && a.negative() != b.negative())
            return F::defaultNaN();
        return a.isInfinity() ? a : b;
    }
    if (a.isZero() && b.isZero()) {
        // Zeros of opposite signs sum to +0 when rounding to nearest.
        return F::make(a.negative() && b.negative(), 0, 0);
    }
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    if (magnitudeLess(a, b)) std::swap(a, b);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    const U128 larger{x.significand, 0};
    const U128 smaller = int128::shiftRightSticky({y.significand, 0}, x.exponent - y.exponent);
    int exponent = x.exponent;
    U128 sum;
    if (x.negative == y.negative) {
        sum = int128::add(larger, smaller);
        if (int128::less(sum, larger)) {  // carried out of 128 bits
            sum = int128::shiftRightSticky(sum, 1);
            sum.hi |= F::kIntegerBit;
            ++exponent;
        }
    } else {
        sum = int128::subtract(larger, smaller);
        if (int128::isZero(sum)) return F::make(false, 0, 0);  // exact cancellation: +0
        // Cancellation of more than one bit happens only when the operands'
        // exponents differ by at most one, and then no sticky bit was made.
        const int shift = int128::countLeadingZeros(sum);
        sum = int128::shiftLeft(sum, shift);
        exponent -= shift;
    }
    return roundAndPack(x.negative, exponent, sum);
}

F multiply(F a, F b) {
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
    if (a.isInfinity() || b.isInfinity()) {
        if (a.isZero() || b.isZero()) return F::defaultNaN();
        return F::infinity(negative);
    }
    if (a.isZero() || b.isZero()) return F::make(negative, 0, 0);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    U128 product = int128::multiply(x.significand, y.significand);  // in [2^126, 2^128)
    int exponent = x.exponent + y.exponent + 1;
    if ((product.hi >> 63) == 0) {
        product = int128::shiftLeft(product, 1);
        --exponent;
    }
    return roundAndPack(negative, exponent, product);
}

// The bits below a quotient or root, from its remainder: what rounding needs
// is whether the rest is zero, below, at or above one half.
std::uint64_t roundingBits(bool aboveHalf, bool exactlyHalf, bool nonZero) {
    if (aboveHalf) return 0xC000000000000000ull;
    if (exactlyHalf) return 0x8000000000000000ull;
    return nonZero ? 0x4000000000000000ull : 0;
}

F divide(F a, F b) {
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
    if (a.isInfinity()) return b.isInfinity() ? F::defaultNaN() : F::infinity(negative);
    if (b.isInfinity()) return F::make(negative, 0, 0);
    if (b.isZero()) return a.isZero() ? F::defaultNaN() : F::infinity(negative);
    if (a.isZero()) return F::make(negative, 0, 0);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // A quotient in [2^63, 2^64): the dividend scaled by 2^63 or 2^64.
    int exponent = x.exponent - y.exponent;
    U128 dividend{x.significand >> 1, x.significand << 63};
    if (x.significand < y.significand) {
        dividend = {x.significand, 0};
        --exponent;
    }
    std::uint64_t remainder = 0;
    const std::uint64_t q = int128::divide(dividend.hi, dividend.lo, y.significand, remainder);
    const std::uint64_t otherPart = y.significand - remainder;  // remainder < divisor
    const std::uint64_t below =
        roundingBits(remainder > otherPart, remainder == otherPart, remainder != 0);
    return roundAndPack(negative, exponent, {q, below});
}

// floor(sqrt(n)) of n in [2^126, 2^128), one result bit per step, by shifts and subtractions
// alone (digit by digit, two bits of n at a time): a 64 by 64 bit product per step would be a
// library call where the processor has no such instruction, as in WebAssembly.
std::uint64_t integerSquareRoot(U128 n) {
    std::uint64_t root = 0;
    U128 remainder{0, 0};  // n's bits so far less root², below 2·root + 1
    for (int step = 63; step >= 0; --step) {
        const std::uint64_t twoBits =
            (step >= 32 ? n.hi >> (2 * step - 64) : n.lo >> (2 * step)) & 3;
        remainder = int128::shiftLeft(remainder, 2);
        remainder.lo |= twoBits;
        // (2·root + 1)² = 4·root² + 4·root + 1: the next bit is 1 when 4·root + 1 fits.
        const U128 trial = {root >> 62, (root << 2) | 1};
        root <<= 1;
        if (!int128::less(remainder, trial)) {
            remainder = int128::subtract(remainder, trial);
            root |= 1;
        }
    }
    return root;
}

F squareRoot(F a) {
    if (a.isNaN()) return propagateNaN(a, a);
    if (a.isZero()) return a;
    if (a.negative()) return F::defaultNaN();
    if (a.isInfinity()) return a;
    const Unpacked x = unpack(a);
    // An even power of two outside the root: n = significand × 2^64 for an
    // odd exponent, × 2^63 for an even one.
    const bool odd = (x.exponent & 1) != 0;
    const U128 n = odd ? U128{x.significand, 0} : U128{x.significand >> 1, x.significand << 63};
    const std::uint64_t root = integerSquareRoot(n);
    const U128 remainder = int128::subtract(n, int128::multiply(root, root));
    // sqrt(n) lies above root + 1/2 exactly when the remainder exceeds root
    // (n is an integer, (root + 1/2)^2 is not): never exactly half.
    const bool aboveHalf = int128::less({0, root}, remainder);
    const std::uint64_t below = roundingBits(aboveHalf, false, !int128::isZero(remainder));
    const int exponent = odd ? (x.exponent - 1) / 2 : x.exponent / 2;
    return roundAndPack(false, exponent, {root, below});
}

// An ordering key of a non-NaN value: larger values give larger keys, both
// zeros the same one.
struct OrderKey {
    int sign;  // -1, 0, 1
    std::uint16_t exponent;
    std::uint64_t significand;
};

OrderKey orderKey(F f) {
    if (f.isZero()) return {0, 0, 0};
    return {f.negative() ? -1 : 1, static_cast<std::uint16_t>(f.biasedExponent()), f.significand};
}

}  // namespace

SoftExtended SoftExtended::fromInteger(std::int64_t n) {
    if (n == 0) return {};
    const bool negative = n < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const int shift = std::countl_zero(magnitude);
    return fromFields(F::make(negative, F::kBias + 63 - shift, magnitude << shift));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return SoftExtended::fromFields(add(a.f_, b.f_));
}
SoftExtended operator-(SoftExtended a, SoftExtended b) {
    // A NaN operand keeps its sign, as in the x87's subtraction.
    return SoftExtended::fromFields(add(a.f_, b.f_.isNaN() ? b.f_ : (-b).f_));
}
SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return SoftExtended::fromFields(multiply(a.f_, b.f_));
}
SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return SoftExtended::fromFields(divide(a.f_, b.f_));
}
SoftExtended sqrt(SoftExtended a) { return SoftExtended::fromFields(squareRoot(a.f_)); }
SoftExtended log(SoftExtended a) { return SoftExtended::fromFields(correctlyRoundedLog(a.f_)); }
SoftExtended exp(SoftExtended a) { return SoftExtended::fromFields(correctlyRoundedExp(a.f_)); }

bool operator==(SoftExtended a, SoftExtended b) {
    if (a.f_.isNaN() || b.f_.isNaN()) return false;
    const OrderKey x = orderKey(a.f_), y = orderKey(b.f_);
    return x.sign == y.sign && x.exponent == y.exponent && x.significand == y.significand;
}

bool operator<(SoftExtended a, SoftExtended b) {
    if (a.f_.isNaN() || b.f_.isNaN()) return false;
    const OrderKey x = orderKey(a.f_), y = orderKey(b.f_);
    if (x.sign != y.sign) return x.sign < y.sign;
    if (x.sign == 0) return false;
    const bool magnitudeBelow =
        x.exponent != y.exponent ? x.exponent < y.exponent : x.significand < y.significand;
    const bool magnitudeEqual = x.exponent == y.exponent && x.significand == y.significand;
    return x.sign > 0 ? magnitudeBelow : !magnitudeBelow && !magnitudeEqual;
}
