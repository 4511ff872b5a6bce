// Example tables with all ten result texts, written out in full with "." as separator.
#pragma once

#include <array>
#include <ostream>
#include <string>

struct ExampleTable {
    const char* name;
    std::array<const char*, 4> counts;  // IndexAan, IndexAf, RefAan, RefAf
    std::array<const char*, 10> texts;  // in label order
    friend void PrintTo(const ExampleTable& t, std::ostream* os) { *os << t.name; }
};

// Worked examples: the failure marker, exact ties, the sign rule on both
// sides of 0.001, equal risks, and the two intervals that are sound only in
// their mended form (RRR above an RR of 1; NNT when the ARR interval holds 0).
inline const ExampleTable kExampleTables[] = {
    {"AllZero", {"0", "0", "0", "0"}, {"?", "?", "?", "?", "?", "?", "?", "?", "?", "?"}},
    {"Typical",
     {"10", "90", "20", "80"},
     {"10.00 %", "20.00 %", "10.00 %", "50.00 %", "50.00 %", "10.00", "0.20 - 19.80 %",
      "24.66 - 101.36 %", "-1.36 - 75.34 %", "5.05 - 500.00"}},
    {"NoIndexCases",
     {"0", "50", "5", "45"},
     {"0.00 %", "10.00 %", "10.00 %", "0.00 %", "100.00 %", "10.00", "1.68 - 18.32 %", "?", "?",
      "5.46 - 59.37"}},
    {"EqualRisks",
     {"10", "90", "10", "90"},
     {"10.00 %", "10.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "-8.32 - 8.32 %",
      "43.54 - 229.69 %", "-129.69 - 56.46 %", "?"}},
    {"EveryoneHasTheOutcome",
     {"10", "0", "10", "0"},
     {"100.00 %", "100.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "?", "100.00 - 100.00 %",
      "0.00 - 0.00 %", "?"}},
    {"NntTieRoundsUp",
     {"1", "0", "1", "8"},
     {"100.00 %", "11.11 %", "88.89 %", "900.00 %", "800.00 %", "1.13", "68.36 - 109.42 %",
      "141.81 - 5711.86 %", "41.81 - 5611.86 %", "0.91 - 1.46"}},
    {"NegativeZeroKeepsSign",
     {"2", "2", "10", "990"},
     {"50.00 %", "1.00 %", "49.00 %", "5000.00 %", "4900.00 %", "2.04", "-0.00 - 98.00 %",
      "1570.74 - 15916.11 %", "1470.74 - 15816.11 %", "?"}},
    {"TinyNegativeLosesSign",
     {"1", "999999", "1", "999999"},
     {"0.00 %", "0.00 %", "0.00 %", "100.00 %", "0.00 %", "?", "0.00 - 0.00 %", "6.25 - 1598.83 %",
      "-1498.83 - 93.75 %", "?"}},
    {"HigherIndexRisk",
     {"15", "85", "5", "95"},
     {"15.00 %", "5.00 %", "10.00 %", "300.00 %", "200.00 %", "10.00", "1.80 - 18.20 %",
      "113.33 - 794.11 %", "13.33 - 694.11 %", "5.49 - 55.53"}},
};

// The output row of a table: counts and texts, tab-separated, with "\n".
inline std::string expectedRow(const ExampleTable& table) {
    std::string row;
    for (const char* count : table.counts) row += std::string(count) + "\t";
    for (const char* text : table.texts) row += std::string(text) + "\t";
    row.back() = '\n';
    return row;
}

// The input line of a table: counts separated by spaces.
inline std::string inputLine(const ExampleTable& table) {
    std::string line;
    for (const char* count : table.counts) line += std::string(count) + " ";
    line.back() = '\n';
    return line;
}
