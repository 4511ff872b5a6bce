// The extended type on the x87's own 80-bit long double.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/correct_log_exp.h"
#include "calc/extended_fields.h"

// Wraps a hardware long double so that arithmetic, comparison and square root run directly on it,
// each result going back through the private constructor. Logarithm and exponential normally take
// another path: the value is split into its integer fields, computed by the correctly rounding
// routines and put together again. That split copies raw bytes, so it depends on the x87 memory
// layout, and the check here stops the build where long double has another precision or exponent
// range.
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the x87 extended type needs long double to be x87 extended (x86 and x86-64 with "
              "GCC or Clang): configure with -DEFFECTMATEN_EXTENDED=software elsewhere");

// The same interface as SoftExtended; the hardware rounds each operation once
// to 64 bits (Linux, Windows and the BSDs set the x87 to that precision).
class X87Extended {
  public:
    constexpr X87Extended() = default;
    // Takes whole numbers only. A long double argument selects the private constructor instead, so
    // outside code passing one fails to compile rather than losing its fraction.
    explicit constexpr X87Extended(std::int32_t n) : value_(n) {}

    static constexpr X87Extended fromInteger(std::int64_t n) {
        // Exact for each int64, as the significand has 64 bits.
        return X87Extended(static_cast<long double>(n));
    }
    static X87Extended fromFields(ExtendedFields f) {
        X87Extended r;
        // In memory the significand fills bytes 0 to 7, and the sign and exponent follow at byte
        // 8. Copying bytes keeps each bit pattern as it is, with no conversion that could round.
        std::memcpy(&r.value_, &f.significand, sizeof f.significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&r.value_) + 8, &f.signExponent,
                    sizeof f.signExponent);
        return r;
    }
    ExtendedFields fields() const {
        ExtendedFields f;
        std::memcpy(&f.significand, &value_, sizeof f.significand);
        std::memcpy(&f.signExponent, reinterpret_cast<const unsigned char*>(&value_) + 8,
                    sizeof f.signExponent);
        return f;
    }
    // The hardware value, for the tests that compare with it.
    static constexpr X87Extended fromLongDouble(long double v) { return X87Extended(v); }
    constexpr long double toLongDouble() const { return value_; }

    friend X87Extended operator+(X87Extended a, X87Extended b) {
        return X87Extended(a.value_ + b.value_);
    }
    friend X87Extended operator-(X87Extended a, X87Extended b) {
        return X87Extended(a.value_ - b.value_);
    }
    friend X87Extended operator*(X87Extended a, X87Extended b) {
        return X87Extended(a.value_ * b.value_);
    }
    friend X87Extended operator/(X87Extended a, X87Extended b) {
        return X87Extended(a.value_ / b.value_);
    }
    // Flips the sign of zero too, which subtracting from 0 would not do.
    X87Extended operator-() const { return X87Extended(-value_); }
    X87Extended& operator+=(X87Extended b) { return *this = *this + b; }
    X87Extended& operator-=(X87Extended b) { return *this = *this - b; }
    X87Extended& operator*=(X87Extended b) { return *this = *this * b; }
    X87Extended& operator/=(X87Extended b) { return *this = *this / b; }

    // Comparisons follow the hardware's rules: a NaN is unequal even to itself and fails the
    // ordered tests, while 0 and -0 are equal.
    friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
    friend bool operator!=(X87Extended a, X87Extended b) { return a.value_ != b.value_; }
    friend bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }
    friend bool operator>(X87Extended a, X87Extended b) { return a.value_ > b.value_; }
    friend bool operator<=(X87Extended a, X87Extended b) { return a.value_ <= b.value_; }
    friend bool operator>=(X87Extended a, X87Extended b) { return a.value_ >= b.value_; }

    // The argument's type picks the long double overload; going through double would cut the
    // result to 53 bits.
    friend X87Extended sqrt(X87Extended a) { return X87Extended(std::sqrt(a.value_)); }
#if defined(EFFECTMATEN_LIBM_LOG_EXP)
    // The C library's logl and expl, kept only to time against in the benchmarks.
    friend X87Extended log(X87Extended a) { return X87Extended(std::log(a.value_)); }
    friend X87Extended exp(X87Extended a) { return X87Extended(std::exp(a.value_)); }
#else
    // Results here do not depend on the C library's own logl and expl.
    friend X87Extended log(X87Extended a) { return fromFields(correctlyRoundedLog(a.fields())); }
    friend X87Extended exp(X87Extended a) { return fromFields(correctlyRoundedExp(a.fields())); }
#endif
    friend X87Extended fabs(X87Extended a) { return X87Extended(std::fabs(a.value_)); }
    // Tells -0 from 0, which the comparisons cannot.
    friend bool signbit(X87Extended a) { return std::signbit(a.value_); }
    friend bool isfinite(X87Extended a) { return std::isfinite(a.value_); }
    friend bool isnan(X87Extended a) { return std::isnan(a.value_); }
    friend bool isinf(X87Extended a) { return std::isinf(a.value_); }

  private:
    // Private, so that a raw long double enters from outside only by the named fromLongDouble.
    explicit constexpr X87Extended(long double v) : value_(v) {}
    long double value_ = 0.0L;
};
