// The mixed set of tables that the benchmarks and the throughput input share.
#pragma once

#include <cstddef>
#include <vector>

#include "calc/kruistabel.h"

// `count` tables drawn with a fixed seed, so every run measures the same
// work: 60% typical study tables (counts up to 1000), 15% with zero cells
// (an empty group, no cases, or all four zero), 10% with equal risks, and
// 15% with large counts up to 999999999.
std::vector<KruisTabel> mixedTables(std::size_t count);
