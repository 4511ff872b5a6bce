// The eight calculation steps, each operation in its stated order and
// grouping, all in 80-bit extended precision.
#include "calc/effect_measures.h"

#include "calc/extended.h"
#include "calc/order_bounds.h"

namespace {

using extended::divide;
using extended::exponential;
using extended::finite;
using extended::naturalLog;
using extended::squareRoot;
using extended::Value;

Extended ext(std::int32_t n) { return Extended(n); }

const Extended kOne(1);
const Extended kZero(0);

// Steps 4, 5 and 6 (and the end of step 8) need at least one case of the
// outcome in the whole table.
bool guardFires(const KruisTabel& t) { return wrappingSum(t.IndexAan, t.RefAan) == 0; }

Value stepRR(const KruisTabel& t, Extended iRisc, Extended rRisc) {
    if (guardFires(t)) return std::nullopt;
    const Value q = divide(iRisc, rRisc);
    if (!q) return std::nullopt;
    return fabs(*q);
}

Value stepRRR(const KruisTabel& t, Extended iRisc, Extended rRisc) {
    if (guardFires(t)) return std::nullopt;
    const Value diff = finite(iRisc - rRisc);
    if (!diff) return std::nullopt;
    const Value q = divide(*diff, rRisc);
    if (!q) return std::nullopt;
    return fabs(*q);
}

Value stepNNT(const KruisTabel& t, Extended arr) {
    if (guardFires(t)) return std::nullopt;
    return divide(kOne, arr);
}

// (count × count) / sum³ of one group, with the sum of its counts.
Value groupVarianceTerm(std::int32_t aan, std::int32_t af) {
    const Extended n = ext(wrappingSum(aan, af));
    return divide(ext(aan) * ext(af), n * n * n);
}

struct Step7 {
    std::optional<Interval> arr;
    std::optional<Interval> nnt;
};

Step7 stepARRandNNTIntervals(const KruisTabel& t, const std::optional<Extended>& arr) {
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
    Extended arrBoven = *boven;
    Extended arrOnder = *onder;
    OrderBounds(arrBoven, arrOnder);

    const Value nntBovenRaw = divide(kOne, arrBoven);
    if (!nntBovenRaw) return {};
    const Value nntOnderRaw = divide(kOne, arrOnder);
    if (!nntOnderRaw) return {};
    Extended nntBoven = *nntBovenRaw;
    Extended nntOnder = *nntOnderRaw;
    OrderBounds(nntBoven, nntOnder);

    Step7 result;
    result.arr = Interval{arrOnder, arrBoven};
    // When the ARR interval reaches below zero the NNT's true interval is
    // two unbounded pieces, which no single pair of bounds can express.
    if (!(arrOnder < kZero)) result.nnt = Interval{nntOnder, nntBoven};
    return result;
}

struct Step8 {
    std::optional<Interval> rr;
    std::optional<Interval> rrr;
};

Step8 stepRRandRRRIntervals(const KruisTabel& t, const std::optional<Extended>& rr) {
    const Value invIndexAan = divide(kOne, ext(t.IndexAan));
    if (!invIndexAan) return {};
    const Value invIndexTotaal = divide(kOne, ext(t.IndexTotaal));
    if (!invIndexTotaal) return {};
    const Value invRefAan = divide(kOne, ext(t.RefAan));
    if (!invRefAan) return {};
    const Value invRefTotaal = divide(kOne, ext(t.RefTotaal));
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
    Extended rrBoven = *boven;
    Extended rrOnder = *onder;
    OrderBounds(rrBoven, rrOnder);

    if (guardFires(t)) return {};

    Step8 result;
    result.rr = Interval{rrOnder, rrBoven};
    // RRR is shown as a magnitude. Above an RR of 1 it is the amount by which
    // RR exceeds 1, so its interval is the RR interval less 1; otherwise it is
    // 1 less the RR interval, which reverses the bounds.
    if (*rr > kOne) {
        const Value lo = finite(rrOnder - kOne);
        const Value hi = finite(rrBoven - kOne);
        if (!lo || !hi) return {};
        result.rrr = Interval{*lo, *hi};
    } else {
        const Value lo = finite(kOne - rrBoven);
        const Value hi = finite(kOne - rrOnder);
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
        if (const Value diff = finite(*m.I_Risc - *m.R_Risc)) m.ARR = fabs(*diff);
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
