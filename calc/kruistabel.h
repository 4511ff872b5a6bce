// The two-by-two table of counts that every calculation reads.
#pragma once

#include <cstdint>

// Four cell counts and the two group totals, in this order. The totals are
// stored, not derived: whoever fills the table decides when they are updated,
// and every formula reads exactly the fields it names.
struct KruisTabel {
    std::int32_t IndexAan = 0;     // index group, outcome present
    std::int32_t IndexAf = 0;      // index group, outcome absent
    std::int32_t RefAan = 0;       // reference group, outcome present
    std::int32_t RefAf = 0;        // reference group, outcome absent
    std::int32_t IndexTotaal = 0;  // IndexAan + IndexAf
    std::int32_t RefTotaal = 0;    // RefAan + RefAf

    friend bool operator==(const KruisTabel&, const KruisTabel&) = default;
};

// 32-bit two's-complement sum, wrapping instead of overflowing.
constexpr std::int32_t wrappingSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A table whose totals are the sums of its counts.
constexpr KruisTabel makeKruisTabel(std::int32_t indexAan, std::int32_t indexAf,
                                    std::int32_t refAan, std::int32_t refAf) {
    return {indexAan,
            indexAf,
            refAan,
            refAf,
            wrappingSum(indexAan, indexAf),
            wrappingSum(refAan, refAf)};
}
