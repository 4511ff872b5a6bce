// The ten result texts for whole tables, as the window and the batch tool
// show them.
#include "calc/result_texts.h"

#include <gtest/gtest.h>

namespace {

struct TextsCase {
    KruisTabel table;
    ResultTexts texts;
};

void expectTexts(const TextsCase& c, DecimalSeparator separator = DecimalSeparator{}) {
    const ResultTexts actual = CalcResults(c.table, separator);
    const char* const labels[] = {"I_RiscLabel", "R_RiscLabel", "ARRLabel",   "RRLabel",
                                  "RRRLabel",    "NNTLabel",    "ARRBILabel", "RRBILabel",
                                  "RRRBILabel",  "NNTBILabel"};
    for (int i = 0; i < kResultCount; ++i)
        EXPECT_EQ(actual[i], c.texts[i])
            << labels[i] << " for " << c.table.IndexAan << "," << c.table.IndexAf << ","
            << c.table.RefAan << "," << c.table.RefAf;
}

TEST(CalcResults, TextsOfWholeTables) {
    const TextsCase cases[] = {
        {makeKruisTabel(0, 0, 0, 0), {"?", "?", "?", "?", "?", "?", "?", "?", "?", "?"}},
        {makeKruisTabel(10, 90, 20, 80),
         {"10.00 %", "20.00 %", "10.00 %", "50.00 %", "50.00 %", "10.00", "0.20 - 19.80 %",
          "24.66 - 101.36 %", "-1.36 - 75.34 %", "5.05 - 500.00"}},
        {makeKruisTabel(0, 50, 5, 45),
         {"0.00 %", "10.00 %", "10.00 %", "0.00 %", "100.00 %", "10.00", "1.68 - 18.32 %", "?", "?",
          "5.46 - 59.37"}},
        // Equal risks: the computed NNT interval is hidden with its NNT.
        {makeKruisTabel(10, 90, 10, 90),
         {"10.00 %", "10.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "-8.32 - 8.32 %",
          "43.54 - 229.69 %", "-129.69 - 56.46 %", "?"}},
        {makeKruisTabel(10, 0, 10, 0),
         {"100.00 %", "100.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "?", "100.00 - 100.00 %",
          "0.00 - 0.00 %", "?"}},
        // NNT exactly 1.125 rounds up; RR above 1 gives the RRR interval RR - 1.
        {makeKruisTabel(1, 0, 1, 8),
         {"100.00 %", "11.11 %", "88.89 %", "900.00 %", "800.00 %", "1.13", "68.36 - 109.42 %",
          "141.81 - 5711.86 %", "41.81 - 5611.86 %", "0.91 - 1.46"}},
        // The lower ARR bound keeps its minus sign; the ARR interval holds zero,
        // so no NNT interval.
        {makeKruisTabel(2, 2, 10, 990),
         {"50.00 %", "1.00 %", "49.00 %", "5000.00 %", "4900.00 %", "2.04", "-0.00 - 98.00 %",
          "1570.74 - 15916.11 %", "1470.74 - 15816.11 %", "?"}},
        // Here the lower ARR bound loses its sign.
        {makeKruisTabel(1, 999999, 1, 999999),
         {"0.00 %", "0.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "0.00 - 0.00 %",
          "6.25 - 1598.83 %", "-1498.83 - 93.75 %", "?"}},
        {makeKruisTabel(15, 85, 5, 95),
         {"15.00 %", "5.00 %", "10.00 %", "300.00 %", "200.00 %", "10.00", "1.80 - 18.20 %",
          "113.33 - 794.11 %", "13.33 - 694.11 %", "5.49 - 55.53"}},
        {makeKruisTabel(999999, 999999, 999999, 999999),
         {"50.00 %", "50.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "-0.10 - 0.10 %",
          "99.80 - 100.20 %", "-0.20 - 0.20 %", "?"}},
        {makeKruisTabel(5, 0, 0, 5),
         {"100.00 %", "0.00 %", "100.00 %", "?", "?", "1.00", "100.00 - 100.00 %", "?", "?",
          "1.00 - 1.00"}},
        // Stale totals: IndexAan 3 stored while IndexTotaal is still 0.
        {{3, 0, 0, 0, 0, 0}, {"?", "?", "?", "?", "?", "?", "?", "?", "?", "?"}},
    };
    for (const auto& c : cases) expectTexts(c);
}

TEST(CalcResults, RRRIntervalHoldsItsEstimate) {
    // For RR up to 1 the RRR interval is 1 less the RR interval; above 1 it is
    // the RR interval less 1. Either way it brackets RRR.
    const ResultTexts below = CalcResults(makeKruisTabel(10, 90, 20, 80));
    EXPECT_EQ(below[RRRBI], "-1.36 - 75.34 %");
    const ResultTexts above = CalcResults(makeKruisTabel(20, 80, 10, 90));
    EXPECT_EQ(above[RRR], "100.00 %");
    EXPECT_EQ(above[RRBI], "98.66 - 405.45 %");
    EXPECT_EQ(above[RRRBI], "-1.34 - 305.45 %");
}

TEST(CalcResults, CommaAsDecimalSeparator) {
    expectTexts({makeKruisTabel(10, 90, 20, 80),
                 {"10,00 %", "20,00 %", "10,00 %", "50,00 %", "50,00 %", "10,00", "0,20 - 19,80 %",
                  "24,66 - 101,36 %", "-1,36 - 75,34 %", "5,05 - 500,00"}},
                DecimalSeparator(","));
}

TEST(CalcResults, ReusedTextsAreRewrittenWhole) {
    ResultTexts texts;
    CalcResultsInto(texts, makeKruisTabel(10, 90, 20, 80), DecimalSeparator{});
    CalcResultsInto(texts, makeKruisTabel(0, 0, 0, 0), DecimalSeparator{});
    for (const auto& t : texts) EXPECT_EQ(t, "?");
    CalcResultsInto(texts, makeKruisTabel(1, 0, 1, 8), DecimalSeparator{});
    EXPECT_EQ(texts[NNT], "1.13");
}

}  // namespace
