// The eight calculation steps: from a two-by-two table to the six point
// estimates and the four 95% confidence intervals, as fractions.
#pragma once

#include <optional>

#include "calc/extended.h"
#include "calc/kruistabel.h"

struct Interval {
    Extended onder;  // lower bound
    Extended boven;  // upper bound
};

// Each result is present when its step completed and empty when it is not
// computable.
struct EffectMeasures {
    std::optional<Extended> I_Risc;  // step 1
    std::optional<Extended> R_Risc;  // step 2
    std::optional<Extended> ARR;     // step 3
    std::optional<Extended> RR;      // step 4
    std::optional<Extended> RRR;     // step 5
    std::optional<Extended> NNT;     // step 6
    std::optional<Interval> ARRBI;   // step 7
    std::optional<Interval> NNTBI;   // step 7; empty too when the ARR interval holds zero
    std::optional<Interval> RRBI;    // step 8
    std::optional<Interval> RRRBI;   // step 8
};

// The z-value of a two-sided 95% interval, the extended value nearest 1.96.
inline const Extended kZ95 = Extended::fromFields({0xFAE147AE147AE148ull, 0x3FFF});

EffectMeasures computeEffectMeasures(const KruisTabel& table);
