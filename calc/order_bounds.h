// Puts two interval bounds in order.
#pragma once

#include <utility>

// Afterwards first holds the larger value and second the smaller; equal
// values are left as they are.
inline void OrderBounds(long double& first, long double& second) {
    if (first < second) std::swap(first, second);
}
