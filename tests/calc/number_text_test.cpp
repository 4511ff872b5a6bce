// Writing numbers with two decimals: rounding, sign and scientific rules.
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "calc/exact_decimal.h"
#include "tests/calc/extended_literal.h"

namespace {

struct NumberCase {
    long double value;
    const char* text;
};

TEST(NumberText, TwoDecimalRounding) {
    const NumberCase cases[] = {
        {0.0L, "0.00"},
        {-0.0L, "0.00"},
        {1.125L, "1.13"},  // exact tie: away from zero
        {-1.125L, "-1.13"},
        {1.115L, "1.12"},  // nearest extended value lies above 1.115
        {2.675L, "2.68"},
        {0.005L, "0.01"},
        {0.0049L, "0.00"},
        {10.0L, "10.00"},
        {1234567.891L, "1234567.89"},
        {99.995L, "100.00"},
        {-99.995L, "-100.00"},
        {500.0L, "500.00"},
        {5.0505050505L, "5.05"},
        {-25768.9031L, "-25768.90"},
        {999999999999999999.0L, "999999999999999999.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(ext(c.value)), c.text) << static_cast<double>(c.value);
}

TEST(NumberText, MinusSignOnValuesThatRoundToZero) {
    const NumberCase cases[] = {
        {-0.0039L, "-0.00"},
        {-0.001L, "-0.00"},  // nearest extended value is just above 0.001
        {-0.00099999L, "0.00"},
        {-0.00028L, "0.00"},
        {-1e-30L, "0.00"},
        {-0.0049999L, "-0.00"},
        {-0.005L, "-0.01"},
        // Rounds to 0.00100000000000000000 at 18 digits, so the sign stays.
        {-0.000999999999999999999999L, "-0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(ext(c.value)), c.text) << static_cast<double>(c.value);
}

TEST(NumberText, EighteenDigitRoundingComesFirst) {
    // 0.00499999999999999999999 is 0.00500000000000000000 at 18 significant
    // digits, and that rounds up to 0.01.
    EXPECT_EQ(formatNumber(ext(0.00499999999999999999999L)), "0.01");
    // Nineteen significant digits survive in neither step.
    EXPECT_EQ(formatNumber(ext(0.0049999999999999L)), "0.00");
    // Just below a tie at the third decimal, as 18 digits hold it.
    EXPECT_EQ(formatNumber(ext(1.12499999999999999999L)), "1.13");
    EXPECT_EQ(formatNumber(ext(1.124999999999999L)), "1.12");
}

TEST(NumberText, ScientificFromTenToTheEighteenth) {
    const NumberCase cases[] = {
        {1e18L, "1E18"},
        {-1e18L, "-1E18"},
        {1.5e20L, "1.5E20"},
        {123456789012345678901234.0L, "1.23456789012345679E23"},
        // Rounds up to 10^18 at 18 significant digits.
        {999999999999999999.9L, "1E18"},
        {1e4000L, "1E4000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(ext(c.value)), c.text) << static_cast<double>(c.value);
}

TEST(NumberText, DecimalSeparatorIsTheCallers) {
    EXPECT_EQ(formatNumber(ext(10.0L), DecimalSeparator(",")), "10,00");
    EXPECT_EQ(formatNumber(ext(-0.0039L), DecimalSeparator(",")), "-0,00");
    EXPECT_EQ(formatNumber(ext(1.5e20L), DecimalSeparator(",")), "1,5E20");
    EXPECT_EQ(formatNumber(ext(0.0L), DecimalSeparator(",")), "0,00");
    // Only the first character of the setting counts; empty means ".".
    EXPECT_EQ(formatNumber(ext(1.0L), DecimalSeparator(",.")), "1,00");
    EXPECT_EQ(formatNumber(ext(1.0L), DecimalSeparator("")), "1.00");
    EXPECT_EQ(formatNumber(ext(1.0L), DecimalSeparator("\xd9\xab")),
              "1\xd9\xab"
              "00");
    EXPECT_EQ(formatNumber(ext(1.0L), DecimalSeparator("\xd9")), "1.00");  // broken UTF-8
}

TEST(EighteenDigits, ExactMethodOnKnownValues) {
    EXPECT_EQ(roundTo18DigitsExact(ext(1.0L)), (Decimal18{100000000000000000ull, 0}));
    EXPECT_EQ(roundTo18DigitsExact(ext(1.125L)), (Decimal18{112500000000000000ull, 0}));
    EXPECT_EQ(roundTo18DigitsExact(ext(1e-3L)), (Decimal18{100000000000000000ull, -3}));
    // 2^64 = 18446744073709551616: the 19th digit 6 rounds up.
    EXPECT_EQ(roundTo18DigitsExact(ext(18446744073709551616.0L)),
              (Decimal18{184467440737095516ull, 19}));
    // 2^63 + 2^62 ends in ...488 at 19 digits and 13835058055282163712 in full.
    EXPECT_EQ(roundTo18DigitsExact(ext(13835058055282163712.0L)),
              (Decimal18{138350580552821637ull, 19}));
    // Exact ties at the 19th digit go to the even neighbour.
    EXPECT_EQ(roundTo18DigitsExact(ext(100000000000000000.5L)),
              (Decimal18{100000000000000000ull, 17}));
    EXPECT_EQ(roundTo18DigitsExact(ext(100000000000000001.5L)),
              (Decimal18{100000000000000002ull, 17}));
    EXPECT_EQ(roundTo18Digits(ext(100000000000000000.5L)), (Decimal18{100000000000000000ull, 17}));
    EXPECT_EQ(roundTo18Digits(ext(100000000000000001.5L)), (Decimal18{100000000000000002ull, 17}));
    const Extended smallest = Extended::fromFields({1, 0});
    EXPECT_EQ(roundTo18DigitsExact(smallest).exponent, -4951);
}

TEST(EighteenDigits, FastPathAgreesWithExactMethod) {
    // Random significands over the binades from below 10^-11 to above 10^19,
    // so that every significand pattern occurs.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 200000; ++i) {
        const int exponent = -38 + static_cast<int>(random() % 104);
        const Extended x = Extended::fromFields(ExtendedFields::make(
            false, exponent + ExtendedFields::kBias, random() | ExtendedFields::kIntegerBit));
        ASSERT_EQ(roundTo18Digits(x), roundTo18DigitsExact(x)) << toDouble(x);
    }
    // Values that are exact decimal ties or powers of ten.
    for (long double x : {1.0L, 10.0L, 0.5L, 0.125L, 1e17L, 1e-10L, 123.456L, 0.015625L}) {
        ASSERT_EQ(roundTo18Digits(ext(x)), roundTo18DigitsExact(ext(x))) << static_cast<double>(x);
    }
}

}  // namespace
