// The software type gives the x87's bits: a quick run over every kind of
// operand pair (scripts/extended-hardware.sh runs millions).
#include "tests/extended/support/hardware_comparison.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/extended/support/random_operands.h"

namespace {

using F = ExtendedFields;

TEST(SoftwareAgainstHardware, RandomOperandsOfEveryKind) {
    RandomOperands operands(20261216);
    for (int i = 0; i < 300000; ++i) {
        const auto [a, b] = operands.pair();
        const std::optional<std::string> difference = compareWithHardware(a, b);
        // The streamed message is evaluated only on failure, so an empty optional, which means
        // agreement, is not dereferenced. ASSERT also ends the loop at the first difference.
        ASSERT_FALSE(difference) << *difference;
    }
}

// Pairs each of the 14 edges with each, itself included, and takes the second operand with both
// signs: 14 * 14 * 2 = 392 comparisons.
TEST(SoftwareAgainstHardware, ChosenEdges) {
    const F largest = F::make(false, 0x7FFE, ~0ull);
    const F smallestNormal = F::make(false, 1, F::kIntegerBit);
    // Exponent field 0 with the integer bit clear: one smallestSubnormal more gives
    // smallestNormal.
    const F largestSubnormal = F::make(false, 0, F::kIntegerBit - 1);
    const F smallestSubnormal = F::make(false, 0, 1);
    const F one = F::make(false, F::kBias, F::kIntegerBit);
    const F justAboveOne = F::make(false, F::kBias, F::kIntegerBit | 1);
    // This is 2^-64, half the last bit of 1.0. Rounding to nearest even, 1 + 2^-64 is a tie that
    // goes down to 1, while justAboveOne plus it goes up to 1 + 2^-62.
    const F halfUnitOfOne = F::make(false, F::kBias - 64, F::kIntegerBit);
    const F edges[] = {F{},
                       F::make(true, 0, 0),
                       one,
                       justAboveOne,
                       halfUnitOfOne,
                       largest,
                       smallestNormal,
                       largestSubnormal,
                       smallestSubnormal,
                       F::infinity(false),
                       F::infinity(true),
                       F::defaultNaN(),
                       F::make(false, 0x7FFF, 0xC000000000000001ull),
                       F::make(false, F::kBias + 1, ~0ull)};
    for (const F& a : edges)
        for (const F& b : edges)
            for (const bool flipB : {false, true}) {
                // The XOR changes only the sign bit. The cast is needed because braces reject
                // narrowing the promoted int.
                const F signedB{b.significand,
                                static_cast<std::uint16_t>(b.signExponent ^ (flipB ? 0x8000 : 0))};
                const std::optional<std::string> difference = compareWithHardware(a, signedB);
                EXPECT_FALSE(difference) << *difference;
            }
}

TEST(SoftwareAgainstHardware, IntegerConversions) {
    const std::int64_t values[] = {0,
                                   1,
                                   -1,
                                   2,
                                   3,
                                   999999999,
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t n : values) {
        const std::optional<std::string> difference = compareConversionWithHardware(n);
        EXPECT_FALSE(difference) << *difference;
    }
    RandomOperands operands(7);
    for (int i = 0; i < 10000; ++i) {
        // The random shift of 0 to 63 spreads the magnitudes; unshifted draws would nearly all be
        // close to 64 bits long. The shift keeps the sign: by 60 it leaves -8 to 7.
        const auto n = static_cast<std::int64_t>(operands.bits()) >> (operands.bits() % 64);
        const std::optional<std::string> difference = compareConversionWithHardware(n);
        ASSERT_FALSE(difference) << *difference;
    }
}

}  // namespace
