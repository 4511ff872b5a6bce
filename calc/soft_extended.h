// The extended type in integer arithmetic only: the x87's results bit for bit
// on any processor.
#pragma once

#include <cstdint>

#include "calc/extended_fields.h"

// A 64-bit significand, the x87 exponent range with subnormals, every
// operation rounded once to nearest, ties to even, as the x87 does with its
// precision control at 64 bits, NaNs included: the x87's default NaN for an
// invalid operation, a NaN operand quietened (of two, the one with the larger
// significand). Values are kept in the x87's stored form; only canonical
// encodings occur (no unnormals or pseudo-denormals).
class SoftExtended {
  public:
    constexpr SoftExtended() = default;  // +0
    explicit SoftExtended(std::int32_t n) : SoftExtended(fromInteger(n)) {}

    static SoftExtended fromInteger(std::int64_t n);  // exact
    static constexpr SoftExtended fromFields(ExtendedFields f) {
        SoftExtended r;
        r.f_ = f;
        return r;
    }
    constexpr ExtendedFields fields() const { return f_; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    constexpr SoftExtended operator-() const {
        return fromFields({f_.significand, static_cast<std::uint16_t>(f_.signExponent ^ 0x8000)});
    }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, -0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

    friend SoftExtended sqrt(SoftExtended a);  // correctly rounded, sqrt(-0) = -0
    friend SoftExtended log(SoftExtended a);   // correctly rounded
    friend SoftExtended exp(SoftExtended a);   // correctly rounded
    friend constexpr SoftExtended fabs(SoftExtended a) {
        return fromFields(
            {a.f_.significand, static_cast<std::uint16_t>(a.f_.signExponent & 0x7FFF)});
    }
    friend constexpr bool signbit(SoftExtended a) { return a.f_.negative(); }
    friend constexpr bool isfinite(SoftExtended a) { return a.f_.isFinite(); }
    friend constexpr bool isnan(SoftExtended a) { return a.f_.isNaN(); }
    friend constexpr bool isinf(SoftExtended a) { return a.f_.isInfinity(); }

  private:
    ExtendedFields f_;
};
