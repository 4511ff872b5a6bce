// The eight calculation steps: point estimates, intervals and which results
// are not computable.
#include "calc/effect_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "calc/order_bounds.h"

namespace {

constexpr auto kNone = std::nullopt;

struct PointCase {
    KruisTabel tabel;
    std::optional<long double> iRisc, rRisc, arr, rr, rrr, nnt;
};

void expectNear(const std::optional<long double>& actual, const std::optional<long double>& expected,
                const char* name) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (expected) {
        EXPECT_NEAR(static_cast<double>(*actual), static_cast<double>(*expected), 1e-12) << name;
    }
}

TEST(PointEstimates, ValuesAndFailures) {
    const PointCase cases[] = {
        {makeKruisTabel(0, 0, 0, 0), kNone, kNone, kNone, kNone, kNone, kNone},
        {makeKruisTabel(0, 50, 5, 45), 0.0L, 0.1L, 0.1L, 0.0L, 1.0L, 10.0L},
        {makeKruisTabel(10, 90, 20, 80), 0.1L, 0.2L, 0.1L, 0.5L, 0.5L, 10.0L},
        // Index risk above the reference risk: magnitudes all the same.
        {makeKruisTabel(15, 85, 5, 95), 0.15L, 0.05L, 0.1L, 3.0L, 2.0L, 10.0L},
        {makeKruisTabel(5, 0, 0, 5), 1.0L, 0.0L, 1.0L, kNone, kNone, 1.0L},
        // No outcome anywhere: the guard stops RR, RRR and NNT.
        {makeKruisTabel(0, 10, 0, 10), 0.0L, 0.0L, 0.0L, kNone, kNone, kNone},
        {makeKruisTabel(10, 90, 10, 90), 0.1L, 0.1L, 0.0L, 1.0L, 0.0L, kNone},
        {makeKruisTabel(0, 0, 5, 5), kNone, 0.5L, kNone, kNone, kNone, kNone},
        {makeKruisTabel(5, 5, 0, 0), 0.5L, kNone, kNone, kNone, kNone, kNone},
        // Stale totals after an input error: 3 divided by a total of 0.
        {{3, 0, 0, 0, 0, 0}, kNone, kNone, kNone, kNone, kNone, kNone},
        {makeKruisTabel(999999, 999999, 999999, 999999), 0.5L, 0.5L, 0.0L, 1.0L, 0.0L, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tabel.IndexAan << "," << c.tabel.IndexAf << ","
                                          << c.tabel.RefAan << "," << c.tabel.RefAf);
        const EffectMeasures m = computeEffectMeasures(c.tabel);
        expectNear(m.I_Risc, c.iRisc, "I_Risc");
        expectNear(m.R_Risc, c.rRisc, "R_Risc");
        expectNear(m.ARR, c.arr, "ARR");
        expectNear(m.RR, c.rr, "RR");
        expectNear(m.RRR, c.rrr, "RRR");
        expectNear(m.NNT, c.nnt, "NNT");
    }
}

TEST(PointEstimates, EqualRisksGiveExactlyZeroARR) {
    for (int a = 1; a <= 40; ++a) {
        for (int k = 2; k <= 7; ++k) {
            const EffectMeasures m = computeEffectMeasures(makeKruisTabel(a, a * 3, a * k, a * k * 3));
            ASSERT_TRUE(m.ARR.has_value());
            EXPECT_EQ(*m.ARR, 0.0L) << a << " " << k;
            EXPECT_FALSE(m.NNT.has_value());
        }
    }
}

struct IntervalCase {
    KruisTabel tabel;
    std::optional<Interval> arr, nnt, rr, rrr;
    double tolerance;
};

void expectInterval(const std::optional<Interval>& actual, const std::optional<Interval>& expected,
                    double tolerance, const char* name) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (!expected) return;
    EXPECT_LE(actual->onder, actual->boven) << name;
    EXPECT_NEAR(static_cast<double>(actual->onder), static_cast<double>(expected->onder), tolerance) << name;
    EXPECT_NEAR(static_cast<double>(actual->boven), static_cast<double>(expected->boven), tolerance) << name;
}

TEST(ConfidenceIntervals, BoundsAndFailures) {
    const std::optional<Interval> none;
    const IntervalCase cases[] = {
        {makeKruisTabel(10, 90, 20, 80), Interval{0.002L, 0.198L}, Interval{5.050505L, 500.0L},
         Interval{0.2466376L, 1.0136330L}, Interval{-0.0136330L, 0.7533624L}, 5e-7},
        // Equal risks: the NNT interval is computed (only the texts hide it).
        {makeKruisTabel(10, 90, 10, 90), Interval{-0.0831558L, 0.0831558L}, none,
         Interval{0.4353706L, 2.2968935L}, Interval{-1.2968935L, 0.5646294L}, 5e-7},
        // 1 divided by IndexAan = 0 stops the RR and RRR intervals.
        {makeKruisTabel(0, 50, 5, 45), Interval{0.0168442L, 0.1831558L},
         Interval{5.459834L, 59.367466L}, none, none, 5e-6},
        // Both ARR bounds zero: the first reciprocal fails and takes the ARR
        // interval with it; RR bounds exactly 1.
        {makeKruisTabel(10, 0, 10, 0), none, none, Interval{1.0L, 1.0L}, Interval{0.0L, 0.0L}, 0.0},
        {makeKruisTabel(5, 0, 0, 5), Interval{1.0L, 1.0L}, Interval{1.0L, 1.0L}, none, none, 0.0},
        // RR above 1: the RRR interval is the RR interval less 1 and holds RRR = 2.
        {makeKruisTabel(15, 85, 5, 95), Interval{0.0180070L, 0.1819930L}, Interval{5.494716L, 55.533797L},
         Interval{1.1333383L, 7.9411415L}, Interval{0.1333383L, 6.9411415L}, 5e-5},
        // The ARR interval reaches just below zero: no single NNT interval.
        {makeKruisTabel(2, 2, 10, 990), Interval{-0.0000388L, 0.9800388L}, none,
         Interval{15.7074L, 159.1611L}, Interval{14.7074L, 158.1611L}, 1e-4},
        {makeKruisTabel(999999, 999999, 999999, 999999),
         Interval{-0.00098000049L, 0.00098000049L}, none, Interval{0.9980419L, 1.0019619L},
         Interval{-0.0019619L, 0.0019581L}, 5e-8},
        {makeKruisTabel(0, 0, 0, 0), none, none, none, none, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tabel.IndexAan << "," << c.tabel.IndexAf << ","
                                          << c.tabel.RefAan << "," << c.tabel.RefAf);
        const EffectMeasures m = computeEffectMeasures(c.tabel);
        expectInterval(m.ARRBI, c.arr, c.tolerance, "ARR");
        expectInterval(m.NNTBI, c.nnt, c.tolerance * 1000, "NNT");
        expectInterval(m.RRBI, c.rr, c.tolerance, "RR");
        expectInterval(m.RRRBI, c.rrr, c.tolerance, "RRR");
    }
}

TEST(ConfidenceIntervals, ExactCornerValues) {
    // SE_LnRR is exactly 0 here, so both RR bounds are exactly 1.
    const EffectMeasures same = computeEffectMeasures(makeKruisTabel(10, 0, 10, 0));
    ASSERT_TRUE(same.RRBI && same.RRRBI);
    EXPECT_EQ(same.RRBI->onder, 1.0L);
    EXPECT_EQ(same.RRBI->boven, 1.0L);
    EXPECT_EQ(same.RRRBI->onder, 0.0L);
    EXPECT_EQ(same.RRRBI->boven, 0.0L);

    // The NNT bound of 500 is the exact reciprocal of the rounded 0.002.
    const EffectMeasures m = computeEffectMeasures(makeKruisTabel(10, 90, 20, 80));
    ASSERT_TRUE(m.ARRBI && m.NNTBI);
    EXPECT_EQ(m.NNTBI->boven, 1.0L / m.ARRBI->onder);
    EXPECT_EQ(m.NNTBI->onder, 1.0L / m.ARRBI->boven);
    EXPECT_EQ(m.ARRBI->boven, kZ95 * 0.05L + *m.ARR);
}

TEST(ConfidenceIntervals, StepsFailIndependently) {
    // RR and RRR computable, their intervals not.
    const EffectMeasures m = computeEffectMeasures(makeKruisTabel(0, 50, 5, 45));
    EXPECT_TRUE(m.RR && m.RRR);
    EXPECT_FALSE(m.RRBI || m.RRRBI);
    EXPECT_TRUE(m.ARRBI && m.NNTBI);
}

TEST(Calculation, AnySixFieldsNeverLeaveNonFiniteValues) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t values[] = {kMin, kMin + 1, -999999, -1, 0, 1, 2, 999999, kMax - 1, kMax};
    for (auto a : values)
        for (auto b : values)
            for (auto c : values)
                for (auto d : values) {
                    const KruisTabel tabels[] = {makeKruisTabel(a, b, c, d), {a, b, c, d, b, a}};
                    for (const auto& t : tabels) {
                        const EffectMeasures m = computeEffectMeasures(t);
                        for (const auto& v : {m.I_Risc, m.R_Risc, m.ARR, m.RR, m.RRR, m.NNT}) {
                            if (v) {
                                ASSERT_TRUE(std::isfinite(*v));
                            }
                        }
                        for (const auto& i : {m.ARRBI, m.NNTBI, m.RRBI, m.RRRBI}) {
                            if (!i) continue;
                            ASSERT_TRUE(std::isfinite(i->onder) && std::isfinite(i->boven));
                            ASSERT_LE(i->onder, i->boven);
                        }
                    }
                }
}

TEST(OrderBounds, PutsTheLargerFirstAndLeavesEqualValues) {
    long double first = 1.0L, second = 2.0L;
    OrderBounds(first, second);
    EXPECT_EQ(first, 2.0L);
    EXPECT_EQ(second, 1.0L);

    first = 3.0L, second = -3.0L;
    OrderBounds(first, second);
    EXPECT_EQ(first, 3.0L);
    EXPECT_EQ(second, -3.0L);

    // +0 and -0 compare equal and are not exchanged.
    first = 0.0L, second = -0.0L;
    OrderBounds(first, second);
    EXPECT_FALSE(std::signbit(first));
    EXPECT_TRUE(std::signbit(second));
}

}  // namespace
