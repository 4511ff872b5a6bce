// The eight calculation steps and the ten texts, rebuilt from their rules on
// MPFR, one correctly rounded operation at a time.
#include "reference_calculation.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "extended_mpfr.h"
#include "reference_number.h"

namespace reference {
namespace {

enum Field { kIndexAan, kIndexAf, kRefAan, kRefAf, kIndexTotaal, kRefTotaal };

const char* const kFailure = "?";

const Ext& z95() {
    static const Ext z = nearest("1.96");
    return z;
}

const Ext& one() {
    static const Ext v(1);
    return v;
}

// 32-bit two's-complement sum, worked out in 64 bits and wrapped by hand.
std::int32_t sum32(std::int32_t a, std::int32_t b) {
    std::int64_t s = std::int64_t{a} + std::int64_t{b};
    if (s > INT32_MAX) s -= std::int64_t{1} << 32;
    if (s < INT32_MIN) s += std::int64_t{1} << 32;
    return static_cast<std::int32_t>(s);
}

bool guardFires(const Table& t) { return sum32(t[kIndexAan], t[kRefAan]) == 0; }

struct Interval {
    Ext lower;
    Ext upper;
};

// Afterwards the first holds the larger value; equal values stay put.
void orderBounds(Ext& first, Ext& second) {
    if (less(first, second)) std::swap(first, second);
}

struct PointEstimates {
    MaybeExt iRisc, rRisc, arr, rr, rrr, nnt;
};

PointEstimates pointEstimates(const Table& t) {
    PointEstimates p;
    p.iRisc = divide(Ext(t[kIndexAan]), Ext(t[kIndexTotaal]));
    p.rRisc = divide(Ext(t[kRefAan]), Ext(t[kRefTotaal]));
    const bool guard = guardFires(t);
    if (p.iRisc && p.rRisc) {
        if (const MaybeExt d = subtract(*p.iRisc, *p.rRisc)) p.arr = absolute(*d);
        if (!guard) {
            if (const MaybeExt q = divide(*p.iRisc, *p.rRisc)) p.rr = absolute(*q);
            if (const MaybeExt d = subtract(*p.iRisc, *p.rRisc))
                if (const MaybeExt q = divide(*d, *p.rRisc)) p.rrr = absolute(*q);
        }
    }
    if (p.arr && !guard) p.nnt = divide(one(), *p.arr);
    return p;
}

// (aan × af) / (n × n × n) with n the 32-bit sum of the two counts.
MaybeExt varianceTerm(std::int32_t aan, std::int32_t af) {
    const Ext n(sum32(aan, af));
    const MaybeExt product = multiply(Ext(aan), Ext(af));
    const MaybeExt square = multiply(n, n);
    if (!product || !square) return std::nullopt;
    const MaybeExt cube = multiply(*square, n);
    if (!cube) return std::nullopt;
    return divide(*product, *cube);
}

struct Step7 {
    std::optional<Interval> arr;
    std::optional<Interval> nnt;  // empty too when the lower ARR bound is negative
};

Step7 step7(const Table& t, const MaybeExt& arr) {
    const MaybeExt tI = varianceTerm(t[kIndexAan], t[kIndexAf]);
    const MaybeExt tR = varianceTerm(t[kRefAan], t[kRefAf]);
    if (!tI || !tR) return {};
    const MaybeExt radicand = add(*tI, *tR);
    if (!radicand) return {};
    const MaybeExt se = squareRoot(*radicand);
    if (!se || !arr) return {};
    const MaybeExt margin = multiply(z95(), *se);
    if (!margin) return {};
    MaybeExt upper = add(*margin, *arr);
    MaybeExt lower = subtract(*arr, *margin);
    if (!upper || !lower) return {};
    orderBounds(*upper, *lower);
    MaybeExt nntUpper = divide(one(), *upper);
    MaybeExt nntLower = divide(one(), *lower);
    if (!nntUpper || !nntLower) return {};
    orderBounds(*nntUpper, *nntLower);

    Step7 s;
    s.arr = Interval{*lower, *upper};
    if (lower->sign() >= 0) s.nnt = Interval{*nntLower, *nntUpper};
    return s;
}

// Step 8 up to the exponentials; the rest depends on what the library's
// logarithm and exponential deliver and is worked out per variant.
struct Step8Start {
    Ext rr;
    Ext logRR;
    Ext margin;
};

std::optional<Step8Start> step8Start(const Table& t, const MaybeExt& rr) {
    const MaybeExt a = divide(one(), Ext(t[kIndexAan]));
    const MaybeExt b = divide(one(), Ext(t[kIndexTotaal]));
    const MaybeExt c = divide(one(), Ext(t[kRefAan]));
    const MaybeExt d = divide(one(), Ext(t[kRefTotaal]));
    if (!a || !b || !c || !d) return std::nullopt;
    MaybeExt radicand = subtract(*a, *b);
    if (radicand) radicand = add(*radicand, *c);
    if (radicand) radicand = subtract(*radicand, *d);
    if (!radicand) return std::nullopt;
    const MaybeExt se = squareRoot(*radicand);
    if (!se || !rr) return std::nullopt;
    const MaybeExt logRR = naturalLog(*rr);
    if (!logRR) return std::nullopt;
    const MaybeExt margin = multiply(z95(), *se);
    if (!margin) return std::nullopt;
    // The guard comes after the exponentials and the ordering, but it fails
    // the whole step all the same.
    if (guardFires(t)) return std::nullopt;
    return Step8Start{*rr, *logRR, *margin};
}

// The two exponentials for a logarithm moved by `logUlps`, before any
// movement of their own.
struct Exponentials {
    MaybeExt upper;
    MaybeExt lower;
    bool sameArgument;  // then the library returns one value for both
};

Exponentials exponentials(const Step8Start& s, int logUlps) {
    const Ext log = s.logRR.nudged(logUlps);
    const MaybeExt upperArg = add(log, s.margin);
    const MaybeExt lowerArg = subtract(log, s.margin);
    if (!upperArg || !lowerArg) return {std::nullopt, std::nullopt, false};
    return {exponential(*upperArg), exponential(*lowerArg), equal(*upperArg, *lowerArg)};
}

// The RRR interval from the ordered RR bounds: RR less 1 when RR is above 1,
// else 1 less RR, lower first either way.
std::optional<Interval> rrrInterval(const Ext& rr, const Interval& rrBounds) {
    const bool above = less(one(), rr);
    const MaybeExt lower =
        above ? subtract(rrBounds.lower, one()) : subtract(one(), rrBounds.upper);
    const MaybeExt upper =
        above ? subtract(rrBounds.upper, one()) : subtract(one(), rrBounds.lower);
    if (!lower || !upper) return std::nullopt;
    return Interval{*lower, *upper};
}

Ext percent(const Ext& v) {
    static const Ext hundred(100);
    return *multiply(hundred, v);
}

std::string pointText(const MaybeExt& v, bool asPercent, std::string_view sep) {
    if (!v) return kFailure;
    return asPercent ? writeNumber(percent(*v), sep) + " %" : writeNumber(*v, sep);
}

std::string intervalText(const std::optional<Interval>& v, bool asPercent, std::string_view sep) {
    if (!v) return kFailure;
    if (!asPercent) return writeNumber(v->lower, sep) + " - " + writeNumber(v->upper, sep);
    return writeNumber(percent(v->lower), sep) + " - " + writeNumber(percent(v->upper), sep) + " %";
}

struct Step8Texts {
    std::string rr;
    std::string rrr;
};

// The texts of the RR and RRR intervals for one choice of library results:
// the logarithm and each exponential moved by -1, 0 or +1 ulp.
Step8Texts step8Texts(const Step8Start& s, const Exponentials& e, int upperUlps, int lowerUlps,
                      std::string_view sep) {
    if (!e.upper || !e.lower) return {kFailure, kFailure};
    Interval rr{e.lower->nudged(lowerUlps), e.upper->nudged(upperUlps)};
    orderBounds(rr.upper, rr.lower);
    return {intervalText(rr, true, sep), intervalText(rrrInterval(s.rr, rr), true, sep)};
}

// Whether some choice of library results other than the correctly rounded
// ones changes the RR or RRR interval text. Each text is a monotone step
// function of each bound, so it is enough to compare the texts at the
// smallest and largest value every bound can take.
struct Sensitivity {
    bool rr = false;
    bool rrr = false;
};

Sensitivity sensitivity(const Step8Start& s, std::string_view sep) {
    std::optional<Interval> lowest, highest;  // per bound, smallest and largest value
    for (int logUlps = -1; logUlps <= 1; ++logUlps) {
        const Exponentials e = exponentials(s, logUlps);
        if (!e.upper || !e.lower) return {true, true};
        const Ext upperDown = e.upper->nudged(-1), upperUp = e.upper->nudged(1);
        const Ext lowerDown = e.lower->nudged(-1), lowerUp = e.lower->nudged(1);
        // Ordered bounds are min and max of the pair; both are monotone in
        // each exponential, so the extremes come from the extreme moves.
        Interval low{less(upperDown, lowerDown) ? upperDown : lowerDown,
                     less(upperDown, lowerDown) ? lowerDown : upperDown};
        Interval high{less(upperUp, lowerUp) ? upperUp : lowerUp,
                      less(upperUp, lowerUp) ? lowerUp : upperUp};
        if (!lowest) {
            lowest = low;
            highest = high;
            continue;
        }
        if (less(low.lower, lowest->lower)) lowest->lower = low.lower;
        if (less(low.upper, lowest->upper)) lowest->upper = low.upper;
        if (less(highest->lower, high.lower)) highest->lower = high.lower;
        if (less(highest->upper, high.upper)) highest->upper = high.upper;
    }
    const auto text = [&](const Ext& v) { return writeNumber(percent(v), sep); };
    Sensitivity result;
    result.rr =
        text(lowest->lower) != text(highest->lower) || text(lowest->upper) != text(highest->upper);
    // The RRR bounds follow the RR bounds up (RR above 1) or down.
    const std::optional<Interval> rrrLow = rrrInterval(s.rr, *lowest);
    const std::optional<Interval> rrrHigh = rrrInterval(s.rr, *highest);
    if (!rrrLow || !rrrHigh) return {result.rr, true};
    // With RR above 1 the RRR bounds rise with the RR bounds, else they fall;
    // either way the extremes of each RRR bound come from these two.
    result.rrr =
        text(rrrLow->lower) != text(rrrHigh->lower) || text(rrrLow->upper) != text(rrrHigh->upper);
    return result;
}

void addPossible(std::vector<std::string>& texts, const std::string& text) {
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

}  // namespace

ReferenceTexts computeReferenceTexts(const Table& table, std::string_view sep) {
    ReferenceTexts r;
    const PointEstimates p = pointEstimates(table);
    r.texts[kIRisc] = pointText(p.iRisc, true, sep);
    r.texts[kRRisc] = pointText(p.rRisc, true, sep);
    r.texts[kARR] = pointText(p.arr, true, sep);
    r.texts[kRR] = pointText(p.rr, true, sep);
    r.texts[kRRR] = pointText(p.rrr, true, sep);
    r.texts[kNNT] = pointText(p.nnt, false, sep);

    const Step7 s7 = step7(table, p.arr);
    r.texts[kARRBI] = intervalText(s7.arr, true, sep);
    r.texts[kNNTBI] = intervalText(s7.nnt, false, sep);

    r.texts[kRRBI] = r.texts[kRRRBI] = kFailure;
    if (const std::optional<Step8Start> s8 = step8Start(table, p.rr)) {
        const Step8Texts central = step8Texts(*s8, exponentials(*s8, 0), 0, 0, sep);
        r.texts[kRRBI] = central.rr;
        r.texts[kRRRBI] = central.rrr;
        const Sensitivity sens = sensitivity(*s8, sep);
        r.ulpSensitive[kRRBI] = sens.rr;
        r.ulpSensitive[kRRRBI] = sens.rrr;
        if (sens.rr || sens.rrr) {
            for (int logUlps = -1; logUlps <= 1; ++logUlps) {
                const Exponentials e = exponentials(*s8, logUlps);
                for (int upperUlps = -1; upperUlps <= 1; ++upperUlps)
                    for (int lowerUlps = -1; lowerUlps <= 1; ++lowerUlps) {
                        // One argument, one library result for both bounds.
                        if (e.sameArgument && lowerUlps != upperUlps) continue;
                        const Step8Texts v = step8Texts(*s8, e, upperUlps, lowerUlps, sep);
                        addPossible(r.possibleTexts[kRRBI], v.rr);
                        addPossible(r.possibleTexts[kRRRBI], v.rrr);
                    }
            }
        }
    }

    // Closing rule, in its order: no interval beside a point estimate that
    // is not computable.
    constexpr std::pair<Label, Label> kPointAndInterval[] = {
        {kRR, kRRBI}, {kRRR, kRRRBI}, {kNNT, kNNTBI}, {kARR, kARRBI}};
    for (const auto& [point, interval] : kPointAndInterval) {
        if (r.texts[point] != kFailure) continue;
        r.texts[interval] = kFailure;
        r.ulpSensitive[interval] = false;
        r.possibleTexts[interval].clear();
    }
    for (int label = 0; label < kLabelCount; ++label)
        if (!r.ulpSensitive[label]) r.possibleTexts[label].clear();
    return r;
}

}  // namespace reference
