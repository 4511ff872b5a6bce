// 80-bit extended arithmetic rebuilt on MPFR: 64-bit significands, the x87
// exponent range with gradual underflow, every operation rounded to nearest.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <optional>

namespace reference {

// Sets MPFR's exponent range to that of the x87 extended format, so that
// overflow and underflow happen where they happen in the hardware. Call once
// before any arithmetic.
void useExtendedRange();

// One extended value.
class Ext {
  public:
    Ext();
    explicit Ext(std::int32_t n);  // exact
    Ext(const Ext& other);
    Ext& operator=(const Ext& other);
    ~Ext();

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

    bool isZero() const { return mpfr_zero_p(value_) != 0; }
    int sign() const { return mpfr_sgn(value_); }  // 0 for either zero
    bool signBit() const { return mpfr_signbit(value_) != 0; }

    // The neighbouring extended value below or above, for values that a
    // library function may deliver one unit in the last place off.
    Ext nudged(int ulps) const;

  private:
    mpfr_t value_;
};

bool less(const Ext& a, const Ext& b);
bool equal(const Ext& a, const Ext& b);

// The extended value nearest to a decimal constant such as "1.96".
Ext nearest(const char* decimal);

// Each operation either yields its rounded result or nothing when it fails:
// division by zero (0/0 included), the square root of a negative number, the
// logarithm of zero or of a negative number, and overflow. Underflow and
// inexact results are not failures.
using MaybeExt = std::optional<Ext>;
MaybeExt add(const Ext& a, const Ext& b);
MaybeExt subtract(const Ext& a, const Ext& b);
MaybeExt multiply(const Ext& a, const Ext& b);
MaybeExt divide(const Ext& a, const Ext& b);
MaybeExt squareRoot(const Ext& a);
MaybeExt naturalLog(const Ext& a);
MaybeExt exponential(const Ext& a);
Ext absolute(const Ext& a);

}  // namespace reference
