// Constants of the logarithm and exponential, to 256 bits. The definitions
// in log_exp_tables.cpp are written by tools/make_log_exp_tables.cpp (MPFR);
// a test regenerates them and compares.
#pragma once

#include <cstdint>

#include "calc/wide_float.h"

// A reduction factor r = factor × 2^-shift with its logarithm, so that the
// product of an argument with it is exact and lies nearer to 1.
struct LogReduction {
    std::uint64_t factor;
    WideConstant minusLog;  // −log(r)
};

namespace log_exp_tables {

inline constexpr int kLogFirstShift = 16;  // first factors: 2^16 / ((i + 1/2) / 128)
inline constexpr int kLogFirstLow = 96;    // i runs over [96, 191]: arguments in [0.75, 1.5)
inline constexpr int kLogFirstCount = 96;
inline constexpr int kLogSecondShift = 32;  // second factors: 2^32 / (1 + j / 2^15)
inline constexpr int kLogSecondHalf = 256;  // j runs over [−256, 256]
inline constexpr int kExpFirstHalf = 48;    // exp(j / 2^7), j in [−48, 48]
inline constexpr int kExpSecondHalf = 128;  // exp(j / 2^15), j in [−128, 128]
inline constexpr int kSeriesTerms = 24;     // 1/k for k in [1, 24], 1/k! for k in [0, 23]

extern const WideConstant kLn2;
extern const LogReduction kLogFirst[kLogFirstCount];
extern const LogReduction kLogSecond[2 * kLogSecondHalf + 1];
extern const WideConstant kExpFirst[2 * kExpFirstHalf + 1];
extern const WideConstant kExpSecond[2 * kExpSecondHalf + 1];
extern const WideConstant kReciprocals[kSeriesTerms + 1];    // index k: 1/k (index 0 unused)
extern const WideConstant kInverseFactorials[kSeriesTerms];  // index k: 1/k!

}  // namespace log_exp_tables
