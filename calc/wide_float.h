// Binary floating-point numbers of N 64-bit limbs, truncating, for the
// logarithm and exponential's working precision (N = 2 first, 4 when the
// first result lies too close to a rounding boundary).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "calc/int128_math.h"

// A constant of the tables, to 256 bits: value = 0.limbs × 2^exponent.
struct WideConstant {
    bool negative;
    int exponent;
    std::uint64_t limbs[4];
};

// Sign and magnitude are held apart, with the mantissa normalised into [1/2, 1): 1 is 0.5 × 2^1
// and 5 is 0.625 × 2^3. The arithmetic below relies on the set top bit to order magnitudes by
// exponent first, and restores it before returning.
template <int N>
struct Wide {
    bool negative = false;
    int exponent = 0;                  // value = (m / 2^(64N)) × 2^exponent
    std::array<std::uint64_t, N> m{};  // most significant first; top bit set unless zero

    // The top limb is enough, since normalisation keeps it nonzero for a nonzero value. The sign
    // plays no part, so a negated zero still counts as zero.
    bool isZero() const { return m[0] == 0; }

    static Wide of(const WideConstant& c) {
        Wide w;
        w.negative = c.negative;
        w.exponent = c.exponent;
        // Limbs beyond N are dropped, which truncates the constant; N can be at most 4 here.
        for (int i = 0; i < N; ++i) w.m[i] = c.limbs[i];
        return w;
    }

    // sign × magnitude × 2^scale, exact.
    static Wide of(bool negative, int128::U128 magnitude, int scale) {
        Wide w;
        if (int128::isZero(magnitude)) return w;
        // The highest set bit moves to the top and the exponent makes up for it: magnitude 5 has
        // lz = 125, so at scale 0 the exponent is 3 and the mantissa 0.625. Both halves are
        // stored, so N must be at least 2.
        const int lz = int128::countLeadingZeros(magnitude);
        const int128::U128 top = int128::shiftLeft(magnitude, lz);
        w.negative = negative;
        w.exponent = scale + 128 - lz;
        w.m[0] = top.hi;
        w.m[1] = top.lo;
        return w;
    }

    static Wide ofInteger(std::int64_t n, int scale = 0) {
        // Negating as unsigned also covers the lowest int64, whose magnitude 2^63 does not fit the
        // signed type.
        const std::uint64_t magnitude =
            n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        return of(n < 0, {0, magnitude}, scale);
    }

    Wide negated() const {
        Wide w = *this;
        w.negative = !negative;
        return w;
    }
};

namespace wide_detail {

// Limb arrays of any length, most significant first.
template <std::size_t L>
void shiftRight(std::array<std::uint64_t, L>& a, int n) {  // truncating
    if (n <= 0) return;
    const int limbs = n / 64, bits = n % 64;
    // Works in place from the last limb back, because each limb is built from lower indices that
    // must still hold their old values. A shift of 70 moves one limb and 6 bits.
    for (int i = static_cast<int>(L) - 1; i >= 0; --i) {
        const int from = i - limbs;
        std::uint64_t v = 0;
        if (from >= 0) {
            // With bits at 0 the neighbour must stay out, as shifting it by 64 would be undefined.
            v = bits == 0 ? a[from] : a[from] >> bits;
            if (bits != 0 && from > 0) v |= a[from - 1] << (64 - bits);
        }
        a[i] = v;
    }
}

template <std::size_t L>
void shiftLeft(std::array<std::uint64_t, L>& a, int n) {
    if (n <= 0) return;
    const int limbs = n / 64, bits = n % 64;
    // Runs forwards, since here the sources lie at the same or higher indices.
    for (std::size_t i = 0; i < L; ++i) {
        const std::size_t from = i + static_cast<std::size_t>(limbs);
        std::uint64_t v = 0;
        if (from < L) {
            v = bits == 0 ? a[from] : a[from] << bits;
            if (bits != 0 && from + 1 < L) v |= a[from + 1] >> (64 - bits);
        }
        a[i] = v;
    }
}

template <std::size_t L>
int countLeadingZeros(const std::array<std::uint64_t, L>& a) {
    for (std::size_t i = 0; i < L; ++i)
        if (a[i] != 0) return static_cast<int>(64 * i) + std::countl_zero(a[i]);
    return static_cast<int>(64 * L);
}

template <std::size_t L>
bool lessMagnitude(const std::array<std::uint64_t, L>& a, const std::array<std::uint64_t, L>& b) {
    for (std::size_t i = 0; i < L; ++i)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}

}  // namespace wide_detail

// a + b, the shifted-out bits of the smaller operand beyond one guard limb
// truncated.
template <int N>
Wide<N> operator+(const Wide<N>& a, const Wide<N>& b) {
    using namespace wide_detail;
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    // The subtraction below needs the larger magnitude first, or it would end with a borrow. Equal
    // magnitudes pick a.
    const bool aLarger =
        a.exponent != b.exponent ? a.exponent > b.exponent : !lessMagnitude(a.m, b.m);
    const Wide<N>& larger = aLarger ? a : b;
    const Wide<N>& smaller = aLarger ? b : a;
    std::array<std::uint64_t, N + 1> x{}, y{};
    for (int i = 0; i < N; ++i) x[i] = larger.m[i], y[i] = smaller.m[i];
    // Lines the smaller operand up with the larger one's exponent; from 64(N + 1) places on,
    // nothing of it is left.
    shiftRight(y, larger.exponent - smaller.exponent);
    Wide<N> r;
    r.negative = larger.negative;
    r.exponent = larger.exponent;
    if (larger.negative == smaller.negative) {
        std::uint64_t carry = 0;
        for (int i = N; i >= 0; --i) {
            const std::uint64_t s = x[i] + y[i];
            const std::uint64_t c1 = s < x[i] ? 1u : 0u;
            x[i] = s + carry;
            // At most one of the two additions can wrap: after the first has, s is at most 2^64 -
            // 2.
            carry = c1 | (x[i] < s ? 1u : 0u);
        }
        if (carry) {
            // The mantissa sum reached 1, so it is halved and the carry becomes its top bit: 1 + 1
            // adds 0.5 and 0.5 at exponent 1 and gives 0.5 at exponent 2.
            shiftRight(x, 1);
            x[0] |= 1ull << 63;
            ++r.exponent;
        }
    } else {
        std::uint64_t borrow = 0;
        for (int i = N; i >= 0; --i) {
            const std::uint64_t d = x[i] - y[i];
            const std::uint64_t b1 = x[i] < y[i] ? 1u : 0u;
            x[i] = d - borrow;
            borrow = b1 | (d < borrow ? 1u : 0u);
        }
        const int lz = countLeadingZeros(x);
        // Full cancellation has no top bit to restore, so it returns a plain positive zero.
        if (lz == 64 * (N + 1)) return Wide<N>{};
        shiftLeft(x, lz);
        // For 1 - 0.75 the mantissas are 0.5 and 0.375 at exponent 1; their difference 0.125 has
        // two leading zeros, giving 0.5 at exponent -1, or 0.25.
        r.exponent -= lz;
    }
    for (int i = 0; i < N; ++i) r.m[i] = x[i];
    return r;
}

template <int N>
Wide<N> operator-(const Wide<N>& a, const Wide<N>& b) {
    return a + b.negated();
}

// a × b, the full product truncated to N limbs.
template <int N>
Wide<N> operator*(const Wide<N>& a, const Wide<N>& b) {
    if (a.isZero() || b.isZero()) return Wide<N>{};
    std::array<std::uint64_t, 2 * N> p{};
    for (int i = N - 1; i >= 0; --i) {
        std::uint64_t carry = 0;
        for (int j = N - 1; j >= 0; --j) {
            // Cannot overflow: (2^64 - 1)^2 plus two limbs of at most 2^64 - 1 is at most 2^128 -
            // 1.
            const int128::U128 t = int128::add(int128::multiply(a.m[i], b.m[j]),
                                               int128::add({0, p[i + j + 1]}, {0, carry}));
            p[i + j + 1] = t.lo;
            carry = t.hi;
        }
        p[i] = carry;
    }
    Wide<N> r;
    r.negative = a.negative != b.negative;
    r.exponent = a.exponent + b.exponent;
    // Two mantissas of at least 1/2 multiply to at least 1/4, so one shift is enough. It comes
    // before the cut to N limbs, so that a bit of the lower half can still move in.
    if ((p[0] >> 63) == 0) {
        wide_detail::shiftLeft(p, 1);
        --r.exponent;
    }
    for (int i = 0; i < N; ++i) r.m[i] = p[i];
    return r;
}

// value × 2^scale rounded to the nearest integer (halves upward), for values
// below 2^62 in magnitude after scaling.
template <int N>
std::int64_t nearestInteger(const Wide<N>& w, int scale) {
    const int bits = w.exponent + scale;  // integer bits of the scaled mantissa
    if (w.isZero() || bits < 0) return 0;
    // Keeps the integer bits and one fraction bit, then rounds the magnitude: 2.5 has bits = 2 and
    // gives 5, and (5 + 1) >> 1 is 3. The sign returns afterwards, so -2.5 gives -3.
    const std::uint64_t withHalf = bits == 0 ? (w.m[0] >> 63) : (w.m[0] >> (63 - bits));
    const std::int64_t magnitude = static_cast<std::int64_t>((withHalf + 1) >> 1);
    return w.negative ? -magnitude : magnitude;
}
