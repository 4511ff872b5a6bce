// Logarithm and exponential: table reductions and a short series in 128-bit
// floating point; when the result lies too close to a rounding boundary for
// that precision to decide, the same steps again in 256 bits.
#include "calc/correct_log_exp.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "calc/fixed_point.h"
#include "calc/log_exp_tables.h"
#include "calc/wide_float.h"

namespace {

using F = ExtendedFields;
using int128::U128;
namespace tables = log_exp_tables;

// Each path's result is within 2^kErrorBits units of its last bit of the
// true value (the reductions' and series' truncations and the amplification
// by cancellation stay far below this).
constexpr int kErrorBits = 32;

// A finite positive value as significand × 2^(exponent − 63), normalised.
struct Unpacked {
    int exponent;
    std::uint64_t significand;
};

Unpacked unpack(F f) {
    if (f.biasedExponent() == 0) {
        const int shift = std::countl_zero(f.significand);
        return {1 - F::kBias - shift, f.significand << shift};
    }
    return {f.biasedExponent() - F::kBias, f.significand};
}

// Bit `position` of the mantissa, counted from its last bit; 0 above it.
template <int N>
bool bitAt(const Wide<N>& w, int position) {
    if (position >= 64 * N || position < 0) return false;
    return ((w.m[N - 1 - position / 64] >> (position % 64)) & 1u) != 0;
}

// Whether bits [from, to] all equal `value`.
template <int N>
bool bitsAllEqual(const Wide<N>& w, int from, int to, bool value) {
    for (int p = from; p <= to;) {
        if (p >= 64 * N) return !value;  // the rest lies above the mantissa
        const int inLimb = p % 64;
        const int count = std::min(64 - inLimb, to - p + 1);
        const std::uint64_t mask = (count == 64 ? ~0ull : ((1ull << count) - 1)) << inLimb;
        const std::uint64_t limb = w.m[N - 1 - p / 64] & mask;
        if (limb != (value ? mask : 0)) return false;
        p += count;
    }
    return true;
}

// Rounds w (within 2^kErrorBits units of its last bit of the true value) to
// the extended format, subnormals included. False when the true value might
// round otherwise: then a wider path decides.
template <int N>
bool roundToExtended(const Wide<N>& w, F& out) {
    if (w.isZero()) {
        out = F::make(w.negative, 0, 0);
        return true;
    }
    constexpr int kTotal = 64 * N;
    // The mantissa's top bit stands for 2^(exponent − 1).
    const int biased = w.exponent - 1 + F::kBias;
    const int kept = biased >= 1 ? 64 : 63 + biased;  // significand bits the format has there
    const int dropped = kTotal - kept;
    const bool half = bitAt(w, dropped - 1);
    if (kept < -1) {
        out = F::make(w.negative, 0, 0);  // below half the smallest subnormal
        return true;
    }
    if (bitsAllEqual(w, kErrorBits + 1, dropped - 2, !half)) return false;

    std::uint64_t significand = 0;
    if (kept > 0) {
        const int limb = N - 1 - dropped / 64;
        const int shift = dropped % 64;
        significand = shift == 0
                          ? w.m[limb]
                          : (w.m[limb] >> shift) | (limb > 0 ? w.m[limb - 1] << (64 - shift) : 0);
        if (kept < 64) significand &= (1ull << kept) - 1;
    }
    int field = biased >= 1 ? biased : 0;
    if (half) {
        if (++significand == 0) {
            significand = F::kIntegerBit;
            ++field;
        } else if (field == 0 && significand == F::kIntegerBit) {
            field = 1;
        }
    }
    out = field >= F::kMaxExponent ? F::infinity(w.negative)
                                   : F::make(w.negative, field, significand);
    return true;
}

template <int N>
Wide<N> constant(const WideConstant& c) {
    return Wide<N>::of(c);
}

// The wider path (256 bits and more), all in floating point.

// log(1 + y) for |y| below 2^-15.9: y − y²/2 + y³/3 − ..., by Horner's rule.
template <int N>
Wide<N> log1pSeries(const Wide<N>& y) {
    constexpr int kTerms = 18;
    Wide<N> p = constant<N>(tables::kReciprocals[kTerms]);
    if (kTerms % 2 == 0) p = p.negated();
    for (int k = kTerms - 1; k >= 1; --k) {
        const Wide<N> c = constant<N>(tables::kReciprocals[k]);
        p = p * y + (k % 2 == 0 ? c.negated() : c);
    }
    return p * y;
}

// exp(r) for |r| at most 2^-16: 1 + r + r²/2! + ..., by Horner's rule.
template <int N>
Wide<N> expSeries(const Wide<N>& r) {
    constexpr int kTerms = 15;
    Wide<N> p = constant<N>(tables::kInverseFactorials[kTerms - 1]);
    for (int k = kTerms - 2; k >= 0; --k) p = p * r + constant<N>(tables::kInverseFactorials[k]);
    return p;
}

// The logarithm's argument m·2^e with m in [0.75, 1.5), reduced exactly: m
// times two table factors is 1 + y with |y| < 2^-15.9, y held exactly.
struct LogReduced {
    int exponent;
    int first;   // index into kLogFirst
    int second;  // index into kLogSecond
    bool yNegative;
    U128 yMagnitude;  // |y| × 2^112
};

LogReduced reduceLogArgument(Unpacked x) {
    // m in fixed point with 64 fraction bits.
    const bool below1 = (x.significand >> 62) == 3;  // m would be 1.5 or more: halve it
    const U128 m = below1 ? U128{0, x.significand} : U128{x.significand >> 63, x.significand << 1};
    LogReduced r{};
    r.exponent = below1 ? x.exponent + 1 : x.exponent;
    r.first = static_cast<int>((m.hi << 7) | (m.lo >> 57)) - tables::kLogFirstLow;
    const std::uint64_t f1 = tables::kLogFirst[r.first].factor;
    const U128 lowPart = int128::multiply(m.lo, f1);
    const U128 p1 = {lowPart.hi + m.hi * f1, lowPart.lo};  // m × f1 × 2^-80, below 2^82
    // The nearest multiple of 2^-15 to m·r1 − 1.
    const U128 roundedUp = int128::add(p1, {1, 0});
    const int j = static_cast<int>((roundedUp.hi >> 1)) - (1 << 15);
    r.second = j + tables::kLogSecondHalf;
    const std::uint64_t f2 = tables::kLogSecond[r.second].factor;
    const U128 lo2 = int128::multiply(p1.lo, f2);
    const U128 p2 = {lo2.hi + p1.hi * f2, lo2.lo};  // m × r1 × r2 × 2^112, below 2^116
    const U128 one{1ull << 48, 0};                  // 2^112
    r.yNegative = int128::less(p2, one);
    r.yMagnitude = r.yNegative ? int128::subtract(one, p2) : int128::subtract(p2, one);
    return r;
}

template <int N>
Wide<N> logWide(const LogReduced& r) {
    Wide<N> sum = log1pSeries(Wide<N>::of(r.yNegative, r.yMagnitude, -112));
    sum = sum + constant<N>(tables::kLogSecond[r.second].minusLog);
    sum = sum + constant<N>(tables::kLogFirst[r.first].minusLog);
    if (r.exponent != 0) sum = sum + Wide<N>::ofInteger(r.exponent) * constant<N>(tables::kLn2);
    return sum;
}

// exp(x) for |x| in [2^-66, 2^14): x = k·ln2 + j1/2^7 + j2/2^15 + r.
template <int N>
Wide<N> expWide(bool negative, Unpacked x, std::int64_t k) {
    const Wide<N> arg = Wide<N>::of(negative, {x.significand, 0}, x.exponent - 127);
    const Wide<N> reduced = arg - Wide<N>::ofInteger(k) * constant<N>(tables::kLn2);
    const std::int64_t j1 = nearestInteger(reduced, 7);
    const Wide<N> r2 = reduced - Wide<N>::ofInteger(j1, -7);
    const std::int64_t j2 = nearestInteger(r2, 15);
    const Wide<N> r3 = r2 - Wide<N>::ofInteger(j2, -15);
    Wide<N> result = constant<N>(tables::kExpFirst[j1 + tables::kExpFirstHalf]) *
                     constant<N>(tables::kExpSecond[j2 + tables::kExpSecondHalf]) * expSeries(r3);
    result.exponent += static_cast<int>(k);
    return result;
}

// The first path (128 bits): the series in fixed point, the few steps that
// need a floating scale in Wide<2>.

// m·ln2·2^192 for 0 <= m < 2^64, from ln2 to 192 bits, as four limbs.
std::array<std::uint64_t, 4> multipleOfLn2(std::uint64_t m) {
    std::array<std::uint64_t, 4> product{};
    std::uint64_t carry = 0;
    for (int i = 2; i >= 0; --i) {
        const U128 t = int128::add(int128::multiply(tables::kLn2.limbs[i], m), {0, carry});
        product[static_cast<std::size_t>(i) + 1] = t.lo;
        carry = t.hi;
    }
    product[0] = carry;
    return product;
}

// log(1 + y) = y·(1 − y/2 + y²/3 − ... + y⁶/7), the bracket in fixed point;
// then the tables' logarithms and e·ln2, in fixed point too except next to 1,
// where the result is y times the bracket in floating point.
Wide<2> logFirst(const LogReduced& r) {
    const U128 y = int128::shiftLeft(r.yMagnitude, fixed::kFractionBits - 112);  // |y| < 2^-15.9
    const U128 signedY = r.yNegative ? fixed::negate(y) : y;
    constexpr int kTerms = 7;
    U128 p = fixed::of(tables::kReciprocals[kTerms]);  // + y⁶/7
    for (int k = kTerms - 1; k >= 1; --k) {
        const U128 c = fixed::of(tables::kReciprocals[k]);
        p = int128::add(fixed::multiply(p, signedY), k % 2 == 0 ? fixed::negate(c) : c);
    }
    const LogReduction& first = tables::kLogFirst[r.first];
    const LogReduction& second = tables::kLogSecond[r.second];
    if (r.exponent == 0 && first.factor == (1ull << tables::kLogFirstShift) &&
        second.factor == (1ull << tables::kLogSecondShift))
        return Wide<2>::of(r.yNegative, r.yMagnitude, -112) * fixed::toWide(p);
    // Otherwise the result is at least 2^-16.5 in magnitude: a fixed point's
    // absolute error is small beside it.
    U128 sum = fixed::multiply(signedY, p);
    sum = int128::add(sum, fixed::of(second.minusLog));
    sum = int128::add(sum, fixed::of(first.minusLog));
    if (r.exponent == 0) return fixed::toWide(sum);
    // With e·ln2 (up to 2^14) at 112 fraction bits.
    constexpr int kScale = 112;
    std::array<std::uint64_t, 4> eLn2 =
        multipleOfLn2(static_cast<std::uint64_t>(std::abs(r.exponent)));
    wide_detail::shiftRight(eLn2, 192 - kScale);
    const U128 magnitude{eLn2[2], eLn2[3]};
    const U128 total = int128::add(fixed::shiftRight(sum, fixed::kFractionBits - kScale),
                                   r.exponent < 0 ? fixed::negate(magnitude) : magnitude);
    return Wide<2>::of(fixed::isNegative(total), fixed::magnitude(total), -kScale);
}

// x − k·ln2 in fixed point, from 192-bit integers: x has up to 138 bits at
// that scale, and ln2 is taken to 192 bits.
U128 expReduced(bool negative, Unpacked x, std::int64_t k) {
    using Limbs = std::array<std::uint64_t, 3>;  // most significant first
    Limbs a{0, 0, 0};
    const int shift = x.exponent - 63 + fixed::kFractionBits;  // x·2^124 = significand·2^shift
    if (shift >= 0) {
        a[2] = x.significand;
        wide_detail::shiftLeft(a, shift);
    } else {
        a[2] = x.significand >> -shift;
    }
    // |k|·ln2·2^124 = |k|·L·2^-68, L = ln2·2^192.
    std::array<std::uint64_t, 4> product =
        multipleOfLn2(static_cast<std::uint64_t>(k < 0 ? -k : k));
    wide_detail::shiftRight(product, 192 - fixed::kFractionBits);
    const Limbs b{product[1], product[2], product[3]};
    // Two's complement over 192 bits: ±a ∓ b; the result fits 128 bits.
    const auto negated = [](Limbs v) {
        std::uint64_t borrow = 0;
        for (int i = 2; i >= 0; --i) {
            const std::uint64_t d = 0 - v[i] - borrow;
            borrow = (v[i] != 0 || borrow) ? 1 : 0;
            v[i] = d;
        }
        return v;
    };
    const Limbs sa = negative ? negated(a) : a;
    const Limbs sb = k < 0 ? b : negated(b);
    const U128 low = int128::add({sa[1], sa[2]}, {sb[1], sb[2]});
    return low;  // the top limb only carries the sign, which bit 127 repeats
}

// exp(x) = 2^k · exp(j1/2^7) · exp(j2/2^15) · exp(r), the last by its series
// 1 + r + r²/2! + ... + r⁵/5! in fixed point.
Wide<2> expFirst(bool negative, Unpacked x, std::int64_t k) {
    const U128 reduced = expReduced(negative, x, k);
    const auto nearest = [](U128 v, int scale) {  // round(v / 2^scale), v's sign kept
        const U128 halfUp = int128::add(v, int128::shiftLeft({0, 1}, scale - 1));
        const U128 q = fixed::shiftRight(halfUp, scale);
        return static_cast<std::int64_t>(q.lo);
    };
    const auto times = [](std::int64_t j, int scale) {  // j·2^scale in two's complement
        const U128 m = int128::shiftLeft({0, static_cast<std::uint64_t>(j < 0 ? -j : j)}, scale);
        return j < 0 ? fixed::negate(m) : m;
    };
    const std::int64_t j1 = nearest(reduced, fixed::kFractionBits - 7);
    const U128 r2 = int128::subtract(reduced, times(j1, fixed::kFractionBits - 7));
    const std::int64_t j2 = nearest(r2, fixed::kFractionBits - 15);
    const U128 r3 = int128::subtract(r2, times(j2, fixed::kFractionBits - 15));
    constexpr int kTerms = 6;
    U128 p = fixed::of(tables::kInverseFactorials[kTerms - 1]);
    for (int i = kTerms - 2; i >= 0; --i)
        p = int128::add(fixed::multiply(p, r3), fixed::of(tables::kInverseFactorials[i]));
    Wide<2> result = constant<2>(tables::kExpFirst[j1 + tables::kExpFirstHalf]) *
                     constant<2>(tables::kExpSecond[j2 + tables::kExpSecondHalf]) *
                     fixed::toWide(p);
    result.exponent += static_cast<int>(k);
    return result;
}

F quietNaN(F x) { return {x.significand | (1ull << 62), x.signExponent}; }

// The result of an argument that needs no series, if x is one.
std::optional<F> specialLog(F x) {
    if (x.isNaN()) return quietNaN(x);
    if (x.isZero()) return F::infinity(true);
    if (x.negative()) return F::defaultNaN();
    if (x.isInfinity()) return x;
    if (x == F::make(false, F::kBias, F::kIntegerBit)) return F::make(false, 0, 0);  // log 1
    return std::nullopt;
}

std::optional<F> specialExp(F x) {
    if (x.isNaN()) return quietNaN(x);
    if (x.isInfinity()) return x.negative() ? F::make(false, 0, 0) : x;
    if (x.isZero()) return F::make(false, F::kBias, F::kIntegerBit);
    const Unpacked u = unpack(x);
    // Below 2^-65 in magnitude exp(x) rounds to 1; from 2^14 on it overflows
    // or underflows to 0.
    if (u.exponent < -65) return F::make(false, F::kBias, F::kIntegerBit);
    if (u.exponent >= 14) return x.negative() ? F::make(false, 0, 0) : F::infinity(false);
    return std::nullopt;
}

template <int N>
bool logPath(F x, F& out) {
    const LogReduced r = reduceLogArgument(unpack(x));
    if constexpr (N == 2) return roundToExtended(logFirst(r), out);
    return roundToExtended(logWide<N>(r), out);
}

template <int N>
bool expPath(F x, F& out) {
    const Unpacked u = unpack(x);
    // k nearest to x / ln 2; any k near it will do, the tables have room.
    const double approx = std::ldexp(static_cast<double>(u.significand), u.exponent - 63);
    const auto k = static_cast<std::int64_t>(
        std::floor((x.negative() ? -approx : approx) * 1.4426950408889634 + 0.5));
    if constexpr (N == 2) return roundToExtended(expFirst(x.negative(), u, k), out);
    return roundToExtended(expWide<N>(x.negative(), u, k), out);
}

}  // namespace

ExtendedFields correctlyRoundedLog(ExtendedFields x) {
    if (const std::optional<F> special = specialLog(x)) return *special;
    F out;
    if (logPath<2>(x, out)) return out;
    // Nearer to a rounding boundary than the 128-bit path can tell: 256 bits
    // decide for every argument (see the hard cases in the tests).
    logPath<4>(x, out);
    return out;
}

ExtendedFields correctlyRoundedExp(ExtendedFields x) {
    if (const std::optional<F> special = specialExp(x)) return *special;
    F out;
    if (expPath<2>(x, out)) return out;
    expPath<4>(x, out);
    return out;
}

namespace log_exp_detail {

std::optional<ExtendedFields> firstPathLog(ExtendedFields x) {
    if (const std::optional<F> special = specialLog(x)) return *special;
    F out;
    if (logPath<2>(x, out)) return out;
    return std::nullopt;
}

std::optional<ExtendedFields> firstPathExp(ExtendedFields x) {
    if (const std::optional<F> special = specialExp(x)) return *special;
    F out;
    if (expPath<2>(x, out)) return out;
    return std::nullopt;
}

}  // namespace log_exp_detail
