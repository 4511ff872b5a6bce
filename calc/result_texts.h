// The ten result texts, exactly as the window shows them.
#pragma once

#include <array>
#include <string>

#include "calc/decimal_separator.h"
#include "calc/effect_measures.h"
#include "calc/kruistabel.h"

// Label order: I_RiscLabel, R_RiscLabel, ARRLabel, RRLabel, RRRLabel,
// NNTLabel, ARRBILabel, RRBILabel, RRRBILabel, NNTBILabel.
enum ResultIndex { I_Risc, R_Risc, ARR, RR, RRR, NNT, ARRBI, RRBI, RRRBI, NNTBI, kResultCount };

using ResultTexts = std::array<std::string, kResultCount>;

// A result that cannot be computed.
inline constexpr const char* kFailureMarker = "?";

// The results as the labels show them: the calculation's results with an
// interval dropped wherever its point estimate is not computable, even when
// the interval itself was computed (the closing rule).
EffectMeasures shownResults(const KruisTabel& table);

// Runs the whole calculation on `table` and returns the ten texts: each
// computed result formatted, "?" for every other one, and an interval shown
// as "?" whenever its point estimate is.
ResultTexts CalcResults(const KruisTabel& table, DecimalSeparator separator = DecimalSeparator{});

// The same, reusing the strings of `texts` to avoid allocating.
void CalcResultsInto(ResultTexts& texts, const KruisTabel& table, DecimalSeparator separator);
