// Signed 128-bit fixed-point numbers with 124 fraction bits (|value| < 8),
// two's complement in two 64-bit halves: the fast first path of log and exp.
#pragma once

#include <cstdint>

#include "calc/int128_math.h"
#include "calc/wide_float.h"

namespace fixed {

using int128::U128;
inline constexpr int kFractionBits = 124;

inline bool isNegative(U128 a) { return (a.hi >> 63) != 0; }
inline U128 negate(U128 a) { return int128::subtract({0, 0}, a); }
inline U128 magnitude(U128 a) { return isNegative(a) ? negate(a) : a; }

// Halves rounded toward minus infinity, as an arithmetic shift does.
inline U128 shiftRight(U128 a, int n) {  // 0 < n < 128
    const bool negative = isNegative(a);
    U128 r =
        n >= 64 ? U128{0, a.hi >> (n - 64)} : U128{a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
    if (negative) {  // fill with ones from the top
        const U128 fill =
            n >= 64 ? U128{~0ull, n == 64 ? 0 : ~0ull << (128 - n)} : U128{~0ull << (64 - n), 0};
        r = {r.hi | fill.hi, r.lo | fill.lo};
    }
    return r;
}

// a × b, the product's bits below the fraction truncated (of the magnitude).
inline U128 multiply(U128 a, U128 b) {
    const U128 x = magnitude(a), y = magnitude(b);
    const U128 ll = int128::multiply(x.lo, y.lo), lh = int128::multiply(x.lo, y.hi);
    const U128 hl = int128::multiply(x.hi, y.lo), hh = int128::multiply(x.hi, y.hi);
    // The 256-bit product as four limbs p3 p2 p1 p0.
    U128 middle = int128::add(int128::add({0, ll.hi}, {0, lh.lo}), {0, hl.lo});
    const std::uint64_t p1 = middle.lo;
    U128 upper = int128::add(int128::add(hh, {0, lh.hi}), {0, hl.hi});
    upper = int128::add(upper, {0, middle.hi});
    // Shift right by 124: bits 124..251 of p3 p2 p1 p0.
    const U128 product = {(upper.hi << 4) | (upper.lo >> 60), (upper.lo << 4) | (p1 >> 60)};
    return isNegative(a) != isNegative(b) ? negate(product) : product;
}

// A table constant (below 8 in magnitude) in this form, truncated.
inline U128 of(const WideConstant& c) {
    const int shift = 4 - c.exponent;  // from 0.m × 2^e to m × 2^(e − 4) over 2^124
    const U128 m{c.limbs[0], c.limbs[1]};
    const U128 r = shift >= 128 ? U128{0, 0}
                   : shift >= 64
                       ? U128{0, m.hi >> (shift - 64)}
                       : U128{m.hi >> shift, (m.lo >> shift) | (shift ? m.hi << (64 - shift) : 0)};
    return c.negative ? negate(r) : r;
}

// The same value as a floating number of two limbs.
inline Wide<2> toWide(U128 a) { return Wide<2>::of(isNegative(a), magnitude(a), -kFractionBits); }

}  // namespace fixed
