// The eight calculation steps: point estimates, intervals and which results
// are not computable.
#include "calc/effect_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "calc/order_bounds.h"
#include "tests/calc/extended_literal.h"

namespace {

// computeEffectMeasures turns a table of four counts and two totals into optional results, where
// an empty one means not computable. The tests compare point estimates and then intervals with
// stated values, check some corners without tolerance, and sweep extreme fields for values that
// are not finite. OrderBounds is tested by itself at the end. Expected values are doubles, so most
// comparisons convert from Extended first.
constexpr auto kNone = std::nullopt;

struct PointCase {
    KruisTabel table;
    std::optional<double> iRisc, rRisc, arr, rr, rrr, nnt;
};

void expectNear(const std::optional<Extended>& actual, const std::optional<double>& expected,
                const char* name) {
    // A failed ASSERT leaves only this helper: it prevents reading an empty optional, while the
    // caller still checks the other measures.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (expected) {
        EXPECT_NEAR(toDouble(*actual), *expected, 1e-12) << name;
    }
}

TEST(PointEstimates, ValuesAndFailures) {
    // ARR and RRR are magnitudes: 15 of 100 against 5 of 100 gives RR 3 and RRR 2, not -2. A
    // reference risk of 0 removes RR and RRR, but NNT remains as long as ARR is not 0.
    const PointCase cases[] = {
        {makeKruisTabel(0, 0, 0, 0), kNone, kNone, kNone, kNone, kNone, kNone},
        {makeKruisTabel(0, 50, 5, 45), 0.0, 0.1, 0.1, 0.0, 1.0, 10.0},
        {makeKruisTabel(10, 90, 20, 80), 0.1, 0.2, 0.1, 0.5, 0.5, 10.0},
        // Index risk above the reference risk: magnitudes all the same.
        {makeKruisTabel(15, 85, 5, 95), 0.15, 0.05, 0.1, 3.0, 2.0, 10.0},
        {makeKruisTabel(5, 0, 0, 5), 1.0, 0.0, 1.0, kNone, kNone, 1.0},
        // No outcome anywhere: the guard stops RR, RRR and NNT.
        {makeKruisTabel(0, 10, 0, 10), 0.0, 0.0, 0.0, kNone, kNone, kNone},
        {makeKruisTabel(10, 90, 10, 90), 0.1, 0.1, 0.0, 1.0, 0.0, kNone},
        {makeKruisTabel(0, 0, 5, 5), kNone, 0.5, kNone, kNone, kNone, kNone},
        {makeKruisTabel(5, 5, 0, 0), 0.5, kNone, kNone, kNone, kNone, kNone},
        // Stale totals after an input error: 3 divided by a total of 0.
        {{3, 0, 0, 0, 0, 0}, kNone, kNone, kNone, kNone, kNone, kNone},
        {makeKruisTabel(999999, 999999, 999999, 999999), 0.5, 0.5, 0.0, 1.0, 0.0, kNone},
    };
    for (const auto& c : cases) {
        // Adds the four counts to failure messages from the helpers, which know only the measure's
        // name.
        SCOPED_TRACE(::testing::Message() << c.table.IndexAan << "," << c.table.IndexAf << ","
                                          << c.table.RefAan << "," << c.table.RefAf);
        const EffectMeasures m = computeEffectMeasures(c.table);
        expectNear(m.I_Risc, c.iRisc, "I_Risc");
        expectNear(m.R_Risc, c.rRisc, "R_Risc");
        expectNear(m.ARR, c.arr, "ARR");
        expectNear(m.RR, c.rr, "RR");
        expectNear(m.RRR, c.rrr, "RRR");
        expectNear(m.NNT, c.nnt, "NNT");
    }
}

TEST(PointEstimates, EqualRisksGiveExactlyZeroARR) {
    // Both risks are 1/4 written with different counts, such as 1 of 4 and 2 of 8. The check has
    // no tolerance because even a tiny remainder in ARR would turn into a huge NNT instead of
    // none.
    for (int a = 1; a <= 40; ++a) {
        for (int k = 2; k <= 7; ++k) {
            const EffectMeasures m =
                computeEffectMeasures(makeKruisTabel(a, a * 3, a * k, a * k * 3));
            ASSERT_TRUE(m.ARR.has_value());
            EXPECT_EQ(*m.ARR, Extended(0)) << a << " " << k;
            EXPECT_FALSE(m.NNT.has_value());
        }
    }
}

// Expected bounds, to the case's tolerance.
struct Bounds {
    // The lower bound comes first, then the upper; expectInterval checks that the computed pair
    // has this order too.
    double onder, boven;
};

// NNT comes second here, directly after ARR, unlike in PointCase where it is last. The types are
// the same, so a row in the wrong order would still compile.
struct IntervalCase {
    KruisTabel table;
    std::optional<Bounds> arr, nnt, rr, rrr;
    double tolerance;
};

void expectInterval(const std::optional<Interval>& actual, const std::optional<Bounds>& expected,
                    double tolerance, const char* name) {
    // Whether an interval exists is checked before its bounds, and a mismatch ends the helper
    // before an empty optional is read.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (!expected) return;
    EXPECT_LE(actual->onder, actual->boven) << name;
    EXPECT_NEAR(toDouble(actual->onder), expected->onder, tolerance) << name;
    EXPECT_NEAR(toDouble(actual->boven), expected->boven, tolerance) << name;
}

TEST(ConfidenceIntervals, BoundsAndFailures) {
    const std::optional<Bounds> none;
    // First row: the standard error of ARR is sqrt(0.1*0.9/100 + 0.2*0.8/100) = 0.05, and 1.96
    // times that is 0.098, so ARR runs from 0.002 to 0.198. The reciprocals give NNT 5.05 to 500.
    // RRR is 1 less each RR bound, which swaps them: 1 - 1.0136 = -0.0136 and 1 - 0.2466 = 0.7534.
    const IntervalCase cases[] = {
        {makeKruisTabel(10, 90, 20, 80), Bounds{0.002, 0.198}, Bounds{5.050505, 500.0},
         Bounds{0.2466376, 1.0136330}, Bounds{-0.0136330, 0.7533624}, 5e-7},
        // Equal risks: the NNT interval is computed (only the texts hide it).
        {makeKruisTabel(10, 90, 10, 90), Bounds{-0.0831558, 0.0831558}, none,
         Bounds{0.4353706, 2.2968935}, Bounds{-1.2968935, 0.5646294}, 5e-7},
        // 1 divided by IndexAan = 0 stops the RR and RRR intervals.
        {makeKruisTabel(0, 50, 5, 45), Bounds{0.0168442, 0.1831558}, Bounds{5.459834, 59.367466},
         none, none, 5e-6},
        // Both ARR bounds zero: the first reciprocal fails and takes the ARR
        // interval with it; RR bounds exactly 1.
        {makeKruisTabel(10, 0, 10, 0), none, none, Bounds{1.0, 1.0}, Bounds{0.0, 0.0}, 0.0},
        {makeKruisTabel(5, 0, 0, 5), Bounds{1.0, 1.0}, Bounds{1.0, 1.0}, none, none, 0.0},
        // RR above 1: the RRR interval is the RR interval less 1 and holds RRR = 2.
        {makeKruisTabel(15, 85, 5, 95), Bounds{0.0180070, 0.1819930}, Bounds{5.494716, 55.533797},
         Bounds{1.1333383, 7.9411415}, Bounds{0.1333383, 6.9411415}, 5e-5},
        // The ARR interval reaches just below zero: no single NNT interval.
        {makeKruisTabel(2, 2, 10, 990), Bounds{-0.0000388, 0.9800388}, none,
         Bounds{15.7074, 159.1611}, Bounds{14.7074, 158.1611}, 1e-4},
        {makeKruisTabel(999999, 999999, 999999, 999999), Bounds{-0.00098000049, 0.00098000049},
         none, Bounds{0.9980419, 1.0019619}, Bounds{-0.0019619, 0.0019581}, 5e-8},
        {makeKruisTabel(0, 0, 0, 0), none, none, none, none, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.table.IndexAan << "," << c.table.IndexAf << ","
                                          << c.table.RefAan << "," << c.table.RefAf);
        const EffectMeasures m = computeEffectMeasures(c.table);
        expectInterval(m.ARRBI, c.arr, c.tolerance, "ARR");
        // A reciprocal of a small bound magnifies its error, so NNT gets a wider margin: 5e-7
        // becomes 5e-4 around 500. Rows with tolerance 0 stay exact.
        expectInterval(m.NNTBI, c.nnt, c.tolerance * 1000, "NNT");
        expectInterval(m.RRBI, c.rr, c.tolerance, "RR");
        expectInterval(m.RRRBI, c.rrr, c.tolerance, "RRR");
    }
}

TEST(ConfidenceIntervals, ExactCornerValues) {
    // SE_LnRR is exactly 0 here, so both RR bounds are exactly 1.
    const EffectMeasures same = computeEffectMeasures(makeKruisTabel(10, 0, 10, 0));
    // The bounds below are read through the optionals, so both must be present.
    ASSERT_TRUE(same.RRBI && same.RRRBI);
    EXPECT_EQ(same.RRBI->onder, Extended(1));
    EXPECT_EQ(same.RRBI->boven, Extended(1));
    EXPECT_EQ(same.RRRBI->onder, Extended(0));
    EXPECT_EQ(same.RRRBI->boven, Extended(0));

    // The NNT bound of 500 is the exact reciprocal of the rounded 0.002.
    const EffectMeasures m = computeEffectMeasures(makeKruisTabel(10, 90, 20, 80));
    ASSERT_TRUE(m.ARRBI && m.NNTBI);
    EXPECT_EQ(m.NNTBI->boven, Extended(1) / m.ARRBI->onder);
    // The bounds change places: the larger ARR bound gives the smaller NNT bound.
    EXPECT_EQ(m.NNTBI->onder, Extended(1) / m.ARRBI->boven);
    // Exact again, with the standard error of 0.05 that these counts give.
    EXPECT_EQ(m.ARRBI->boven, kZ95 * ext(0.05L) + *m.ARR);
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
    // The extremes, their neighbours, zero and both signs, in every combination of four: 10,000
    // combinations, two tables each.
    const std::int32_t values[] = {kMin, kMin + 1, -999999, -1, 0, 1, 2, 999999, kMax - 1, kMax};
    for (auto a : values)
        for (auto b : values)
            for (auto c : values)
                for (auto d : values) {
                    // The second table sets its last two fields to b and a directly, so totals
                    // that do not match the counts, or are zero or negative, are covered as well.
                    const KruisTabel tabels[] = {makeKruisTabel(a, b, c, d), {a, b, c, d, b, a}};
                    for (const auto& t : tabels) {
                        const EffectMeasures m = computeEffectMeasures(t);
                        for (const auto& v : {m.I_Risc, m.R_Risc, m.ARR, m.RR, m.RRR, m.NNT}) {
                            // An empty result is always acceptable here; only a value that is
                            // present must be finite.
                            if (v) {
                                ASSERT_TRUE(isfinite(*v));
                            }
                        }
                        for (const auto& i : {m.ARRBI, m.NNTBI, m.RRBI, m.RRRBI}) {
                            if (!i) continue;
                            ASSERT_TRUE(isfinite(i->onder) && isfinite(i->boven));
                            // Holds for negative and mismatched fields too, not just for sensible
                            // tables.
                            ASSERT_LE(i->onder, i->boven);
                        }
                    }
                }
}

TEST(OrderBounds, PutsTheLargerFirstAndLeavesEqualValues) {
    Extended first = Extended(1), second = Extended(2);
    OrderBounds(first, second);
    EXPECT_EQ(first, Extended(2));
    EXPECT_EQ(second, Extended(1));

    // Already in order, so the call must change nothing.
    first = Extended(3), second = -Extended(3);
    OrderBounds(first, second);
    EXPECT_EQ(first, Extended(3));
    EXPECT_EQ(second, -Extended(3));

    // +0 and -0 compare equal and are not exchanged.
    first = Extended(0), second = -Extended(0);
    OrderBounds(first, second);
    // The sign bit is needed to see an exchange: +0 == -0, so an equality check would pass either
    // way.
    EXPECT_FALSE(signbit(first));
    EXPECT_TRUE(signbit(second));
}

}  // namespace
