// The results as plain numbers, for programs that read the batch tool's output.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/effect_measures.h"

// The column names of the values: each point estimate, then the lower and
// upper bound of each interval.
inline constexpr std::array<std::string_view, 14> kValueNames = {
    "I_Risc",     "R_Risc",    "ARR",       "RR",         "RRR",        "NNT",        "ARRBIOnder",
    "ARRBIBoven", "RRBIOnder", "RRBIBoven", "RRRBIOnder", "RRRBIBoven", "NNTBIOnder", "NNTBIBoven"};

// Appends `value` as a plain number with "." and without trailing zeros:
// the 18 significant digits that the result text starts from, unscaled.
// A percentage's text rounds 100 × value, so `percent` takes those digits
// and moves the point two places back (a risk of 10% is 0.1). Zero is "0";
// from 10^18 on and below 10^-9 the number is written with an exponent
// ("1.25e+20", "3e-12").
void appendPlainNumber(std::string& out, Extended value, bool percent);

// Appends the fourteen values of `shown` (the results as the labels show
// them), each after `delimiter`; a result that is not computable is empty.
void appendValues(std::string& out, const EffectMeasures& shown, char delimiter);
