// The eight calculation steps, each operation in its stated order and
// grouping, all in 80-bit extended precision.
#include "calc/effect_measures.h"

#include <cmath>

#include "calc/extended.h"
#include "calc/order_bounds.h"

namespace {

using extended::divide;
using extended::exponential;
using extended::finite;
using extended::naturalLog;
using extended::squareRoot;
using extended::Value;

long double ext(std::int32_t n) { return static_cast<long double>(n); }

// Steps 4, 5 and 6 (and the end of step 8) need at least one case of the
// outcome in the whole table.
bool guardFires(const KruisTabel& t) { return wrappingSum(t.IndexAan, t.RefAan) == 0; }

Value stepRR(const KruisTabel& t, long double iRisc, long double rRisc) {
    if (guardFires(t)) return std::nullopt;
    const Value q = divide(iRisc, rRisc);
    if (!q) return std::nullopt;
    return std::fabs(*q);
}

Value stepRRR(const KruisTabel& t, long double iRisc, long double rRisc) {
    if (guardFires(t)) return std::nullopt;
    const Value diff = finite(iRisc - rRisc);
    if (!diff) return std::nullopt;
    const Value q = divide(*diff, rRisc);
    if (!q) return std::nullopt;
    return std::fabs(*q);
}

Value stepNNT(const KruisTabel& t, long double arr) {
    if (guardFires(t)) return std::nullopt;
    return divide(1.0L, arr);
}

// (count × count) / sum³ of one group, with the sum of its counts.
Value groupVarianceTerm(std::int32_t aan, std::int32_t af) {
    const long double n = ext(wrappingSum(aan, af));
    return divide(ext(aan) * ext(af), n * n * n);
}

struct Step7 {
    std::optional<Interval> arr;
    std::optional<Interval> nnt;
};

Step7 stepARRandNNTIntervals(const KruisTabel& t, const std::optional<long double>& arr) {
    const Value tI = groupVarianceTerm(t.IndexAan, t.IndexAf);
    if (!tI) return {};
    const Value tR = groupVarianceTerm(t.RefAan, t.RefAf);
    if (!tR) return {};
    const Value sum = finite(*tI + *tR);
    if (!sum) return {};
    const Value se = squareRoot(*sum);
    if (!se || !arr) return {};

    const Value margin = finite(kZ95 * *se);
    if (!margin) return {};
    const Value boven = finite(*margin + *arr);
    const Value onder = finite(*arr - *margin);
    if (!boven || !onder) return {};
    long double arrBoven = *boven;
    long double arrOnder = *onder;
    OrderBounds(arrBoven, arrOnder);

    const Value nntBovenRaw = divide(1.0L, arrBoven);
    if (!nntBovenRaw) return {};
    const Value nntOnderRaw = divide(1.0L, arrOnder);
    if (!nntOnderRaw) return {};
    long double nntBoven = *nntBovenRaw;
    long double nntOnder = *nntOnderRaw;
    OrderBounds(nntBoven, nntOnder);

    Step7 result;
    result.arr = Interval{arrOnder, arrBoven};
    // When the ARR interval reaches below zero the NNT's true interval is
    // two unbounded pieces, which no single pair of bounds can express.
    if (!(arrOnder < 0.0L)) result.nnt = Interval{nntOnder, nntBoven};
    return result;
}

struct Step8 {
    std::optional<Interval> rr;
    std::optional<Interval> rrr;
};

Step8 stepRRandRRRIntervals(const KruisTabel& t, const std::optional<long double>& rr) {
    const Value invIndexAan = divide(1.0L, ext(t.IndexAan));
    if (!invIndexAan) return {};
    const Value invIndexTotaal = divide(1.0L, ext(t.IndexTotaal));
    if (!invIndexTotaal) return {};
    const Value invRefAan = divide(1.0L, ext(t.RefAan));
    if (!invRefAan) return {};
    const Value invRefTotaal = divide(1.0L, ext(t.RefTotaal));
    if (!invRefTotaal) return {};
    const Value radicand = finite(((*invIndexAan - *invIndexTotaal) + *invRefAan) - *invRefTotaal);
    if (!radicand) return {};
    const Value se = squareRoot(*radicand);
    if (!se || !rr) return {};

    const Value lnRR = naturalLog(*rr);
    if (!lnRR) return {};
    const Value margin = finite(kZ95 * *se);
    if (!margin) return {};
    const Value upperExponent = finite(*lnRR + *margin);
    const Value lowerExponent = finite(*lnRR - *margin);
    if (!upperExponent || !lowerExponent) return {};
    const Value boven = exponential(*upperExponent);
    if (!boven) return {};
    const Value onder = exponential(*lowerExponent);
    if (!onder) return {};
    long double rrBoven = *boven;
    long double rrOnder = *onder;
    OrderBounds(rrBoven, rrOnder);

    if (guardFires(t)) return {};

    Step8 result;
    result.rr = Interval{rrOnder, rrBoven};
    // RRR is shown as a magnitude. Above an RR of 1 it is the amount by which
    // RR exceeds 1, so its interval is the RR interval less 1; otherwise it is
    // 1 less the RR interval, which reverses the bounds.
    if (*rr > 1.0L) {
        const Value lo = finite(rrOnder - 1.0L);
        const Value hi = finite(rrBoven - 1.0L);
        if (!lo || !hi) return {};
        result.rrr = Interval{*lo, *hi};
    } else {
        const Value lo = finite(1.0L - rrBoven);
        const Value hi = finite(1.0L - rrOnder);
        if (!lo || !hi) return {};
        result.rrr = Interval{*lo, *hi};
    }
    return result;
}

}  // namespace

EffectMeasures computeEffectMeasures(const KruisTabel& t) {
    EffectMeasures m;
    m.I_Risc = divide(ext(t.IndexAan), ext(t.IndexTotaal));
    m.R_Risc = divide(ext(t.RefAan), ext(t.RefTotaal));
    if (m.I_Risc && m.R_Risc) {
        if (const Value diff = finite(*m.I_Risc - *m.R_Risc)) m.ARR = std::fabs(*diff);
        m.RR = stepRR(t, *m.I_Risc, *m.R_Risc);
        m.RRR = stepRRR(t, *m.I_Risc, *m.R_Risc);
    }
    if (m.ARR) m.NNT = stepNNT(t, *m.ARR);

    const Step7 s7 = stepARRandNNTIntervals(t, m.ARR);
    m.ARRBI = s7.arr;
    m.NNTBI = s7.nnt;
    const Step8 s8 = stepRRandRRRIntervals(t, m.RR);
    m.RRBI = s8.rr;
    m.RRRBI = s8.rrr;
    return m;
}
