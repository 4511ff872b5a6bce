// Extended fields to and from MPFR numbers, and the two functions in MPFR.
#include "tests/extended/support/mpfr_fields.h"

#include <mpfr.h>

#include <cstdint>

namespace {

using F = ExtendedFields;

void toMpfr(mpfr_ptr out, F x) {
    if (x.isNaN()) return mpfr_set_nan(out);
    if (x.isInfinity()) return mpfr_set_inf(out, x.negative() ? -1 : 1);
    const int exponent = x.biasedExponent() == 0 ? 1 - F::kBias : x.biasedExponent() - F::kBias;
    static_assert(sizeof(unsigned long) == 8, "a significand in one unsigned long");
    mpfr_set_ui_2exp(out, x.significand, exponent - 63, MPFR_RNDN);  // exact at 64 bits or more
    if (x.negative()) mpfr_neg(out, out, MPFR_RNDN);
}

// An MPFR number that is already an extended value (64 bits, in range).
F fromMpfr(mpfr_srcptr v) {
    if (mpfr_nan_p(v)) return F::defaultNaN();
    const bool negative = mpfr_signbit(v) != 0;
    if (mpfr_inf_p(v)) return F::infinity(negative);
    if (mpfr_zero_p(v)) return F::make(negative, 0, 0);
    mpfr_t m;
    mpfr_init2(m, 64);
    mpfr_abs(m, v, MPFR_RNDN);
    const long e = mpfr_get_exp(m);  // v = 0.1xxx × 2^e
    const int unbiased = static_cast<int>(e) - 1;
    const int scale = unbiased + F::kBias >= 1 ? unbiased - 63 : 1 - F::kBias - 63;
    mpfr_mul_2si(m, m, -scale, MPFR_RNDN);  // the significand as an integer, exact
    const std::uint64_t significand = mpfr_get_ui(m, MPFR_RNDN);
    mpfr_clear(m);
    return F::make(negative, unbiased + F::kBias >= 1 ? unbiased + F::kBias : 0, significand);
}

// f(x) rounded to 64 bits in the x87 range, with subnormals.
F rounded(F x, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
    mpfr_t a, r;
    mpfr_init2(a, 64);
    mpfr_init2(r, 64);
    toMpfr(a, x);
    mpfr_set_emin(-16444);  // 2^-16445, the smallest subnormal, is 0.1 × 2^-16444
    mpfr_set_emax(16384);
    const int inexact = f(r, a, MPFR_RNDN);
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
    const F out = fromMpfr(r);
    mpfr_clear(a);
    mpfr_clear(r);
    return out;
}

int hardness(F x, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    mpfr_t a, r;
    mpfr_init2(a, 64);
    mpfr_init2(r, 400);
    toMpfr(a, x);
    f(r, a, MPFR_RNDN);
    // The bits after the 64th significant one: r × 2^(64 − e) has them as a fraction.
    mpfr_abs(r, r, MPFR_RNDN);
    mpfr_mul_2si(r, r, 64 - mpfr_get_exp(r), MPFR_RNDN);
    mpfr_frac(r, r, MPFR_RNDN);
    // Distance from one half, in units of the format's last bit.
    mpfr_sub_d(r, r, 0.5, MPFR_RNDN);
    int bits = 0;
    if (mpfr_zero_p(r)) {
        bits = 400;
    } else {
        mpfr_abs(r, r, MPFR_RNDN);
        bits = static_cast<int>(-mpfr_get_exp(r));  // 2^-(bits+1) <= distance < 2^-bits
    }
    mpfr_clear(a);
    mpfr_clear(r);
    return bits;
}

}  // namespace

ExtendedFields mpfrLog(ExtendedFields x) { return rounded(x, mpfr_log); }
ExtendedFields mpfrExp(ExtendedFields x) { return rounded(x, mpfr_exp); }
int mpfrLogHardness(ExtendedFields x) { return hardness(x, mpfr_log); }
int mpfrExpHardness(ExtendedFields x) { return hardness(x, mpfr_exp); }
