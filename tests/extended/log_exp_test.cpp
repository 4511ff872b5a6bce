// Our logarithm and exponential against MPFR's correctly rounded results.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "calc/correct_log_exp.h"
#include "calc/extended.h"
#include "tests/extended/support/describe_fields.h"
#include "tests/extended/support/mpfr_fields.h"

namespace {

using F = ExtendedFields;

bool same(F ours, F reference) { return (ours.isNaN() && reference.isNaN()) || ours == reference; }

void expectLog(F x) {
    const F ours = correctlyRoundedLog(x), reference = mpfrLog(x);
    ASSERT_TRUE(same(ours, reference))
        << "log " << describe(x) << ": ours " << describe(ours) << ", MPFR " << describe(reference);
}

void expectExp(F x) {
    const F ours = correctlyRoundedExp(x), reference = mpfrExp(x);
    ASSERT_TRUE(same(ours, reference))
        << "exp " << describe(x) << ": ours " << describe(ours) << ", MPFR " << describe(reference);
}

F withExponent(bool negative, int unbiased, std::uint64_t significand) {
    return F::make(negative, unbiased + F::kBias, significand | F::kIntegerBit);
}

// The 128-bit path decides ordinary arguments itself, correctly rounded (its
// declining the hard cases: log_exp_hard_cases_test.cpp).
TEST(LogExp, FirstPathDecidesOrdinaryArguments) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 10000; ++i) {
        const F x = withExponent(false, static_cast<int>(random() % 40) - 20, random());
        EXPECT_EQ(log_exp_detail::firstPathLog(x), mpfrLog(x)) << describe(x);
        EXPECT_EQ(log_exp_detail::firstPathExp(x), mpfrExp(x)) << describe(x);
    }
}

TEST(LogExp, RandomArgumentsOverTheCalculationsRangesAndBeyond) {
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 60000; ++i) {
        // log: the risk ratios of counts (2^-64 to 2^64), then any positive value.
        expectLog(withExponent(false, static_cast<int>(random() % 129) - 64, random()));
        expectLog(withExponent(false, static_cast<int>(random() % 32766) - 16382, random()));
        // exp: the interval bounds' exponents (|x| below 2^7), then [-2^14, 2^14].
        expectExp(withExponent(random() & 1, static_cast<int>(random() % 40) - 33, random()));
        expectExp(withExponent(random() & 1, static_cast<int>(random() % 48) - 34, random()));
    }
}

TEST(LogExp, ArgumentsNextToOneForLogAndZeroForExp) {
    std::mt19937_64 random(17);
    for (std::uint64_t k = 1; k < 3000; ++k) {
        expectLog(F::make(false, F::kBias, F::kIntegerBit + k));  // 1 + k units
        expectLog(F::make(false, F::kBias - 1, ~0ull - k + 1));   // 1 − k units
    }
    for (int e = -80; e < 0; ++e)
        for (int i = 0; i < 200; ++i) expectExp(withExponent(random() & 1, e, random()));
}

TEST(LogExp, LargestAndSmallestResults) {
    const F largest = F::make(false, 0x7FFE, ~0ull);
    const F smallestSubnormal = F::make(false, 0, 1);
    for (const F x : {largest, smallestSubnormal, F::make(false, 1, F::kIntegerBit),
                      F::make(false, 0, F::kIntegerBit - 1), F::make(false, 0, 12345)})
        expectLog(x);
    // exp around its thresholds, a few thousand units either side: overflow,
    // underflow to the smallest subnormal and below it to zero, and the
    // change from normal to subnormal results.
    const Extended lnSmallestSubnormal = Extended::fromFields(mpfrLog(smallestSubnormal));
    const Extended ln2 =
        Extended::fromFields(mpfrLog(F::make(false, F::kBias + 1, F::kIntegerBit)));
    const F thresholds[] = {mpfrLog(largest), lnSmallestSubnormal.fields(),
                            (lnSmallestSubnormal - ln2).fields(),
                            mpfrLog(F::make(false, 1, F::kIntegerBit))};
    for (const F t : thresholds)
        for (std::int64_t d = -3000; d <= 3000; d += 7)
            expectExp(F{t.significand + static_cast<std::uint64_t>(d * 1000000), t.signExponent});
}

TEST(LogExp, SpecialArguments) {
    const F one = F::make(false, F::kBias, F::kIntegerBit);
    // Each exact or special result, and MPFR's (exp of ±1 only from MPFR).
    const struct {
        F argument, log;
        std::optional<F> exp;
    } cases[] = {
        {F{}, F::infinity(true), one},
        {F::make(true, 0, 0), F::infinity(true), one},
        {one, F{}, std::nullopt},
        {F::infinity(false), F::infinity(false), F::infinity(false)},
        {F::infinity(true), F::defaultNaN(), F{}},
        {F::defaultNaN(), F::defaultNaN(), F::defaultNaN()},
        {F::make(true, F::kBias, F::kIntegerBit), F::defaultNaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same(correctlyRoundedLog(c.argument), c.log)) << "log " << describe(c.argument);
        if (c.exp) {
            EXPECT_TRUE(same(correctlyRoundedExp(c.argument), *c.exp))
                << "exp " << describe(c.argument);
        }
        expectLog(c.argument);
        expectExp(c.argument);
    }
}

// The core's checked log and exp use these functions whichever the type.
TEST(LogExp, TheExtendedTypeUsesThem) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 1000; ++i) {
        const F x = withExponent(false, static_cast<int>(random() % 20) - 10, random());
        EXPECT_EQ(log(Extended::fromFields(x)).fields(), mpfrLog(x));
        EXPECT_EQ(exp(Extended::fromFields(x)).fields(), mpfrExp(x));
    }
}

}  // namespace
