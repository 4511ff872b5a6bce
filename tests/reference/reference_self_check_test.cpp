// The reference itself against the documented texts, so that an agreement
// with the core means something.
#include <gtest/gtest.h>

#include "extended_mpfr.h"
#include "reference_calculation.h"
#include "reference_number.h"
#include "reference_tables.h"

namespace reference {
namespace {

class ReferenceSelfCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { useExtendedRange(); }
};

struct NumberCase {
    const char* decimal;  // converted to the nearest extended value
    const char* text;
};

TEST_F(ReferenceSelfCheck, WritesNumbersByTheNumberRule) {
    const NumberCase cases[] = {
        {"0", "0.00"},
        {"-0", "0.00"},
        {"1.125", "1.13"},
        {"-0.125", "-0.13"},
        {"0.005", "0.01"},
        {"0.00499999999999999", "0.00"},
        // Rounded to 18 digits first: the binary value just below 2.675
        // becomes 2.675 and then rounds up.
        {"2.675", "2.68"},
        {"-2.675", "-2.68"},
        // Ties at the 18th digit go to even.
        {"100000000000000000.5", "100000000000000000.00"},
        {"100000000000000001.5", "100000000000000002.00"},
        // The sign of a value that rounds to zero stays from 0.001 on.
        {"-0.001", "-0.00"},
        {"-0.0049", "-0.00"},
        {"-0.00099999999999", "0.00"},
        {"-0.0001", "0.00"},
        {"999999.995", "1000000.00"},
        {"123456.7849", "123456.78"},
        {"999999999999999999", "999999999999999999.00"},
        {"999999999999999999.75", "1E18"},
        {"1e18", "1E18"},
        {"-1.5e20", "-1.5E20"},
        {"123456789012345678901", "1.23456789012345679E20"},
        {"1e-4000", "0.00"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(writeNumber(nearest(c.decimal), "."), c.text) << c.decimal;
    }
    EXPECT_EQ(writeNumber(nearest("-12.345"), ","), "-12,35");
    EXPECT_EQ(writeNumber(nearest("2.5e19"), "\xD9\xAB"),
              "2\xD9\xAB"
              "5E19");
}

struct TextsCase {
    Table table;
    std::array<const char*, kLabelCount> texts;
};

// The documented examples, with the RRR interval above an RR of 1 built from
// RR less 1 and no NNT interval when the ARR interval reaches below zero.
TEST_F(ReferenceSelfCheck, ComputesTheDocumentedTexts) {
    const TextsCase cases[] = {
        {normalTable(0, 0, 0, 0), {"?", "?", "?", "?", "?", "?", "?", "?", "?", "?"}},
        {normalTable(10, 90, 20, 80),
         {"10.00 %", "20.00 %", "10.00 %", "50.00 %", "50.00 %", "10.00", "0.20 - 19.80 %",
          "24.66 - 101.36 %", "-1.36 - 75.34 %", "5.05 - 500.00"}},
        {normalTable(0, 50, 5, 45),
         {"0.00 %", "10.00 %", "10.00 %", "0.00 %", "100.00 %", "10.00", "1.68 - 18.32 %", "?", "?",
          "5.46 - 59.37"}},
        {normalTable(10, 90, 10, 90),
         {"10.00 %", "10.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "-8.32 - 8.32 %",
          "43.54 - 229.69 %", "-129.69 - 56.46 %", "?"}},
        {normalTable(10, 0, 10, 0),
         {"100.00 %", "100.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "?", "100.00 - 100.00 %",
          "0.00 - 0.00 %", "?"}},
        {normalTable(1, 0, 1, 8),
         {"100.00 %", "11.11 %", "88.89 %", "900.00 %", "800.00 %", "1.13", "68.36 - 109.42 %",
          "141.81 - 5711.86 %", "41.81 - 5611.86 %", "0.91 - 1.46"}},
        {normalTable(2, 2, 10, 990),
         {"50.00 %", "1.00 %", "49.00 %", "5000.00 %", "4900.00 %", "2.04", "-0.00 - 98.00 %",
          "1570.74 - 15916.11 %", "1470.74 - 15816.11 %", "?"}},
        {normalTable(1, 999999, 1, 999999),
         {"0.00 %", "0.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "0.00 - 0.00 %",
          "6.25 - 1598.83 %", "-1498.83 - 93.75 %", "?"}},
        {normalTable(15, 85, 5, 95),
         {"15.00 %", "5.00 %", "10.00 %", "300.00 %", "200.00 %", "10.00", "1.80 - 18.20 %",
          "113.33 - 794.11 %", "13.33 - 694.11 %", "5.49 - 55.53"}},
        {normalTable(5, 0, 0, 5),
         {"100.00 %", "0.00 %", "100.00 %", "?", "?", "1.00", "100.00 - 100.00 %", "?", "?",
          "1.00 - 1.00"}},
        // Totals left behind by an input error: 3 of a total of 0.
        {{3, 0, 1, 1, 0, 2}, {"?", "50.00 %", "?", "?", "?", "?", "?", "?", "?", "?"}},
    };
    for (const TextsCase& c : cases) {
        const ReferenceTexts r = computeReferenceTexts(c.table, ".");
        for (int label = 0; label < kLabelCount; ++label)
            EXPECT_EQ(r.texts[label], c.texts[label])
                << kLabelNames[label] << " for " << c.table[0] << "," << c.table[1] << ","
                << c.table[2] << "," << c.table[3];
    }
}

}  // namespace
}  // namespace reference
