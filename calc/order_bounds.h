// Puts two interval bounds in order.
#pragma once

#include <utility>

#include "calc/extended.h"

// Afterwards first holds the larger value and second the smaller; equal
// values are left as they are.
inline void OrderBounds(Extended& first, Extended& second) {
    if (first < second) std::swap(first, second);
}
