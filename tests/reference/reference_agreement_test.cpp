// The calculation core's ten texts against the MPFR reference, table by
// table, over every set of reference tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "calc/result_texts.h"
#include "extended_mpfr.h"
#include "reference_calculation.h"
#include "reference_tables.h"

namespace reference {
namespace {

// Most tables are checked with ".", some with "," and some with a separator
// of two bytes in UTF-8 (the Arabic decimal separator).
std::string_view separatorFor(std::size_t index) {
    // Six of every eight tables get the point: index 3 and 11 get the comma, 6 and 14 the two-byte
    // one. The choice hangs on a table's place in its set, so reordering a set changes which
    // tables meet which separator.
    switch (index % 8) {
        case 3:
            return ",";
        case 6:
            return "\xD9\xAB";
        default:
            return ".";
    }
}

std::string describe(const Table& t) {
    std::ostringstream out;
    out << "IndexAan " << t[0] << ", IndexAf " << t[1] << ", RefAan " << t[2] << ", RefAf " << t[3]
        << ", IndexTotaal " << t[4] << ", RefTotaal " << t[5];
    return out.str();
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "\"" : ", \"") + t + "\"";
    return out;
}

class CoreAgreesWithReference : public ::testing::TestWithParam<std::string> {
  protected:
    // GoogleTest runs this once, before the first set of the suite, so the range is in place
    // before any reference value is computed.
    static void SetUpTestSuite() { useExtendedRange(); }
};

TEST_P(CoreAgreesWithReference, OnEveryTableOfTheSet) {
    const TableSet set = makeTableSet(GetParam());
    // An empty set would otherwise pass without comparing anything.
    ASSERT_FALSE(set.tables.empty());
    constexpr int kReportedLimit = 20;
    int disagreements = 0;
    long compared = 0;
    long skipped[kLabelCount] = {};
    // How often the rarer forms came up among the compared texts.
    long failureMarkers = 0, negativeZeros = 0, scientific = 0;
    std::vector<std::string> skipNotes;

    for (std::size_t i = 0; i < set.tables.size(); ++i) {
        const Table& t = set.tables[i];
        const std::string_view sep = separatorFor(i);
        const ReferenceTexts expected = computeReferenceTexts(t, sep);
        const ResultTexts actual =
            CalcResults(KruisTabel{t[0], t[1], t[2], t[3], t[4], t[5]}, DecimalSeparator(sep));
        for (int label = 0; label < kLabelCount; ++label) {
            const std::string& core = actual[static_cast<std::size_t>(label)];
            // computeReferenceTexts raises this flag only for the RR and RRR intervals; every
            // other text must match exactly.
            if (expected.ulpSensitive[label]) {
                // A library logarithm or exponential one ulp off could give
                // another text here: the core's must be one of those.
                ++skipped[label];
                // The distinct texts from moving the logarithm and both exponentials by -1, 0 or
                // +1 ulp each, so at most 27.
                const auto& possible = expected.possibleTexts[label];
                const bool known =
                    std::find(possible.begin(), possible.end(), core) != possible.end();
                // The first five notes are kept whatever their outcome; after that only texts
                // outside the list add one.
                if (skipNotes.size() < 5 || !known)
                    skipNotes.push_back(std::string(kLabelNames[label]) + " for " + describe(t) +
                                        ": core \"" + core + "\", possible " + joined(possible));
                // The && counts a text only when it is unknown. Counting goes on past the limit,
                // which just stops the messages after 20, shared with the exact comparison below.
                if (!known && ++disagreements <= kReportedLimit)
                    ADD_FAILURE() << kLabelNames[label] << " for " << describe(t) << ": core \""
                                  << core << "\" is none of " << joined(possible);
                continue;
            }
            ++compared;
            const std::string& text = expected.texts[label];
            failureMarkers += text == "?";
            // An interval's own dash has a space after it, so "1.00 - 0.00" does not count as a
            // negative zero, and a text counts once even if both bounds are one.
            negativeZeros += text.find("-0" + std::string(sep) + "00") != std::string::npos;
            scientific += text.find('E') != std::string::npos;
            if (core != expected.texts[label] && ++disagreements <= kReportedLimit)
                ADD_FAILURE() << kLabelNames[label] << " for " << describe(t) << " (separator \""
                              << sep << "\"): core \"" << core << "\", reference \""
                              << expected.texts[label] << "\"";
        }
    }
    // States the full number of differing texts, including those past the reporting limit.
    EXPECT_EQ(disagreements, 0) << "texts that differ in set " << set.name;

    long skippedTotal = 0;
    std::ostringstream perLabel;
    for (int label = 0; label < kLabelCount; ++label)
        if (skipped[label]) {
            skippedTotal += skipped[label];
            perLabel << " " << kLabelNames[label] << " " << skipped[label];
        }
    // Printed on success too, so a set that no longer yields the rarer forms shows up as zeros
    // here. Compared and skipped texts add up to the number of tables times kLabelCount.
    std::cout << "[reference] " << set.name << ": " << set.tables.size() << " tables, " << compared
              << " texts identical to the reference, " << skippedTotal
              << " texts skipped (one ulp of log or exp could change them)" << perLabel.str()
              << "; compared: " << failureMarkers << " \"?\", " << negativeZeros << " with -0.00, "
              << scientific << " in scientific form\n";
    for (const std::string& note : skipNotes) std::cout << "[reference]   skipped " << note << "\n";
}

// The set name becomes the end of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TableSets, CoreAgreesWithReference, ::testing::ValuesIn(tableSetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace reference
