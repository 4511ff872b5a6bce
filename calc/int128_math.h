// 64x64 -> 128-bit products and 128/64-bit quotients on two 64-bit halves,
// for the integer-only arithmetic of the extended type and its log and exp.
#pragma once

#include <bit>
#include <cstdint>

namespace int128 {

struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// The compiler's 128-bit integer where it has one (64-bit GCC and Clang);
// elsewhere the same results from 32-bit pieces. WebAssembly has the type but
// no 64 by 64 bit product: the compiler calls a library function for it,
// slower than the four 32-bit products below done in place.
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Native;
#endif

#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
inline U128 multiply(std::uint64_t a, std::uint64_t b) {
    const Native p = static_cast<Native>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
#else
inline U128 multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}
#endif

#if defined(__SIZEOF_INT128__)
// (hi·2^64 + lo) / d with hi < d, so that the quotient fits 64 bits.
inline std::uint64_t divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                            std::uint64_t& remainder) {
    const Native n = (static_cast<Native>(hi) << 64) | lo;
    const auto q = static_cast<std::uint64_t>(n / d);
    remainder = static_cast<std::uint64_t>(n - static_cast<Native>(q) * d);
    return q;
}
#else
inline std::uint64_t divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                            std::uint64_t& remainder) {
    // Restoring division, one quotient bit per step.
    std::uint64_t q = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        q <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            q |= 1;
        }
    }
    remainder = hi;
    return q;
}
#endif

inline U128 add(U128 a, U128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

inline U128 subtract(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

inline bool less(U128 a, U128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

inline bool isZero(U128 a) { return (a.hi | a.lo) == 0; }

inline int countLeadingZeros(U128 a) {
    return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

inline U128 shiftLeft(U128 a, int n) {  // 0 <= n < 128
    if (n == 0) return a;
    if (n >= 64) return {a.lo << (n - 64), 0};
    return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// Shifts right and ORs every bit shifted out into the lowest bit (a sticky
// bit), so that rounding afterwards still sees an inexact value as inexact.
inline U128 shiftRightSticky(U128 a, int n) {
    if (n <= 0) return a;
    if (n >= 128) return {0, isZero(a) ? 0u : 1u};
    U128 r;
    std::uint64_t lost;
    if (n >= 64) {
        const int m = n - 64;
        r = {0, m == 0 ? a.hi : a.hi >> m};
        lost = a.lo | (m == 0 ? 0 : a.hi << (64 - m));
    } else {
        r = {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
        lost = a.lo << (64 - n);
    }
    if (lost != 0) r.lo |= 1;
    return r;
}

}  // namespace int128
