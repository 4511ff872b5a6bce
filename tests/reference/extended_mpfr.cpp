// MPFR operations rounded, range-checked and subnormalised like x87 extended.
#include "extended_mpfr.h"

namespace reference {
namespace {

constexpr mpfr_prec_t kPrecision = 64;

// MPFR writes a value as 0.1xxx × 2^e. The largest extended value is just
// below 2^16384, the smallest denormal is 2^-16445 = 0.1 × 2^-16444.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEmin = -16444;

// Rounds an exact-to-nearest result once more where it lies in the denormal
// range, as the hardware does, and reports overflow as failure.
MaybeExt finish(Ext& r, int ternary) {
    mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
    if (mpfr_inf_p(r.get()) || mpfr_nan_p(r.get())) return std::nullopt;
    return r;
}

}  // namespace

void useExtendedRange() {
    mpfr_set_emax(kEmax);
    mpfr_set_emin(kEmin);
}

Ext::Ext() {
    mpfr_init2(value_, kPrecision);
    mpfr_set_zero(value_, 1);
}

Ext::Ext(std::int32_t n) {
    mpfr_init2(value_, kPrecision);
    mpfr_set_si(value_, n, MPFR_RNDN);
}

Ext::Ext(const Ext& other) {
    mpfr_init2(value_, kPrecision);
    mpfr_set(value_, other.value_, MPFR_RNDN);
}

Ext& Ext::operator=(const Ext& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
}

Ext::~Ext() { mpfr_clear(value_); }

Ext Ext::nudged(int ulps) const {
    Ext r(*this);
    for (; ulps < 0; ++ulps) mpfr_nextbelow(r.value_);
    for (; ulps > 0; --ulps) mpfr_nextabove(r.value_);
    return r;
}

bool less(const Ext& a, const Ext& b) { return mpfr_less_p(a.get(), b.get()) != 0; }
bool equal(const Ext& a, const Ext& b) { return mpfr_equal_p(a.get(), b.get()) != 0; }

Ext nearest(const char* decimal) {
    Ext r;
    mpfr_set_str(r.get(), decimal, 10, MPFR_RNDN);
    return r;
}

MaybeExt add(const Ext& a, const Ext& b) {
    Ext r;
    return finish(r, mpfr_add(r.get(), a.get(), b.get(), MPFR_RNDN));
}

MaybeExt subtract(const Ext& a, const Ext& b) {
    Ext r;
    return finish(r, mpfr_sub(r.get(), a.get(), b.get(), MPFR_RNDN));
}

MaybeExt multiply(const Ext& a, const Ext& b) {
    Ext r;
    return finish(r, mpfr_mul(r.get(), a.get(), b.get(), MPFR_RNDN));
}

MaybeExt divide(const Ext& a, const Ext& b) {
    if (b.isZero()) return std::nullopt;
    Ext r;
    return finish(r, mpfr_div(r.get(), a.get(), b.get(), MPFR_RNDN));
}

MaybeExt squareRoot(const Ext& a) {
    if (a.sign() < 0) return std::nullopt;  // the root of -0 is -0 and valid
    Ext r;
    return finish(r, mpfr_sqrt(r.get(), a.get(), MPFR_RNDN));
}

MaybeExt naturalLog(const Ext& a) {
    if (a.sign() <= 0) return std::nullopt;
    Ext r;
    return finish(r, mpfr_log(r.get(), a.get(), MPFR_RNDN));
}

MaybeExt exponential(const Ext& a) {
    Ext r;
    return finish(r, mpfr_exp(r.get(), a.get(), MPFR_RNDN));
}

Ext absolute(const Ext& a) {
    Ext r;
    mpfr_abs(r.get(), a.get(), MPFR_RNDN);
    return r;
}

}  // namespace reference
