// The eight calculation steps: from a two-by-two table to the six point
// estimates and the four 95% confidence intervals, as fractions.
#pragma once

#include <optional>

#include "calc/kruistabel.h"

struct Interval {
    long double onder;  // lower bound
    long double boven;  // upper bound
};

// Each result is present when its step completed and empty when it is not
// computable.
struct EffectMeasures {
    std::optional<long double> I_Risc;  // step 1
    std::optional<long double> R_Risc;  // step 2
    std::optional<long double> ARR;     // step 3
    std::optional<long double> RR;      // step 4
    std::optional<long double> RRR;     // step 5
    std::optional<long double> NNT;     // step 6
    std::optional<Interval> ARRBI;      // step 7
    std::optional<Interval> NNTBI;      // step 7; empty too when the ARR interval holds zero
    std::optional<Interval> RRBI;       // step 8
    std::optional<Interval> RRRBI;      // step 8
};

// The z-value of a two-sided 95% interval, the extended value nearest 1.96.
inline constexpr long double kZ95 = 1.96L;

EffectMeasures computeEffectMeasures(const KruisTabel& tabel);
