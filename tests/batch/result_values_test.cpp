// The values of --values against the window's texts: each value, scaled and
// rounded as the text is, gives the text's number, and is empty exactly
// where the text is "?".
#include "batch/result_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "calc/kruistabel.h"
#include "calc/result_texts.h"
#include "tests/calc/extended_literal.h"

namespace {

// The number a result text shows for a plain number: its decimal point moved
// two places for a percentage, then written by the text rules (two decimals,
// a third of 5 or more rounding away from zero; the sign of a value that
// rounds to 0.00 kept from 0.001 on; scientific from 10^18).
std::string textOfPlainNumber(const std::string& plain, bool percent) {
    std::size_t at = 0;
    const bool negative = plain[at] == '-';
    if (negative) ++at;
    std::string digits;  // the significant digits
    int point = 0;       // digits before the decimal point, counted from digits[0]
    bool afterPoint = false;
    for (; at < plain.size() && plain[at] != 'e'; ++at) {
        if (plain[at] == '.') {
            afterPoint = true;
        } else if (digits.empty() && plain[at] == '0') {
            if (afterPoint) --point;  // a leading zero after the point
        } else {
            digits += plain[at];
            if (!afterPoint) ++point;
        }
    }
    if (at < plain.size()) point += std::stoi(plain.substr(at + 1));
    if (digits.empty()) return "0.00";
    if (percent) point += 2;
    if (point > 18) {
        const std::string rest = digits.substr(1);
        return (negative ? "-" : "") + digits.substr(0, 1) + (rest.empty() ? "" : "." + rest) +
               "E" + std::to_string(point - 1);
    }
    // Hundredths, as a digit string, rounded on the third decimal.
    std::string padded = digits;
    int leading = 0;
    if (point < 0) {
        leading = -point;
        padded.insert(0, static_cast<std::size_t>(leading), '0');
    }
    const int wholeDigits = point < 0 ? 0 : point;
    while (static_cast<int>(padded.size()) < wholeDigits + 3) padded += '0';
    std::string hundredths = padded.substr(0, static_cast<std::size_t>(wholeDigits + 2));
    if (padded[static_cast<std::size_t>(wholeDigits + 2)] >= '5') {
        int i = static_cast<int>(hundredths.size()) - 1;
        for (; i >= 0 && hundredths[static_cast<std::size_t>(i)] == '9'; --i)
            hundredths[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            hundredths.insert(0, "1");
        else
            ++hundredths[static_cast<std::size_t>(i)];
    }
    while (hundredths.size() < 3) hundredths.insert(0, "0");
    std::string text = hundredths.substr(0, hundredths.size() - 2);
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    text += "." + hundredths.substr(hundredths.size() - 2);
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    // 0.001 or more: at least one significant digit at or above 10^-3.
    if (negative && (!zero || point >= -2)) text.insert(0, "-");
    return text;
}

std::vector<std::string> split(const std::string& row, char mark) {
    std::vector<std::string> parts(1);
    for (const char c : row) {
        if (c == mark)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

void expectValuesMatchTexts(const KruisTabel& table) {
    std::string row;
    appendValues(row, shownResults(table), ';');
    const std::vector<std::string> values = split(row.substr(1), ';');
    ASSERT_EQ(values.size(), 14u);
    const ResultTexts texts = CalcResults(table);
    std::size_t next = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool percent = i != NNT && i != NNTBI;
        const bool interval = i >= ARRBI;
        const std::string unit = percent ? " %" : "";
        std::string expected = "?";
        const std::string& first = values[next++];
        const std::string second = interval ? values[next++] : "";
        if (!first.empty()) {
            expected = textOfPlainNumber(first, percent);
            if (interval) expected += " - " + textOfPlainNumber(second, percent);
            expected += unit;
        } else if (interval) {
            EXPECT_EQ(second, "") << "one bound without the other";
        }
        EXPECT_EQ(expected, texts[i])
            << "result " << i << " of " << table.IndexAan << ", " << table.IndexAf << ", "
            << table.RefAan << ", " << table.RefAf << ": values " << first << " " << second;
    }
}

TEST(ResultValues, GiveTheWindowsTextsOnWorkedExamples) {
    for (const auto& c : {std::array<int, 4>{0, 0, 0, 0},
                          {10, 90, 20, 80},
                          {0, 50, 5, 45},
                          {10, 90, 10, 90},
                          {10, 0, 10, 0},
                          {1, 0, 1, 8},
                          {2, 2, 10, 990},
                          {1, 999999, 1, 999999},
                          {15, 85, 5, 95},
                          {1, 999999998, 1, 999999999},
                          {999999999, 999999999, 999999999, 999999999}})
        expectValuesMatchTexts(makeKruisTabel(c[0], c[1], c[2], c[3]));
}

TEST(ResultValues, GiveTheWindowsTextsOnRandomTables) {
    std::mt19937 random(20261216);
    const std::int32_t ranges[] = {3, 20, 1000, 100000, 999999999};
    for (int n = 0; n < 20000; ++n) {
        std::int32_t counts[4];
        for (std::int32_t& count : counts)
            count = std::uniform_int_distribution<std::int32_t>(0, ranges[random() % 5])(random);
        expectValuesMatchTexts(makeKruisTabel(counts[0], counts[1], counts[2], counts[3]));
        if (HasFailure()) break;
    }
}

struct PlainCase {
    long double value;
    bool percent;
    const char* plain;
};

TEST(ResultValues, PlainNumbersAreUnscaledWithAPointAndNoTrailingZeros) {
    for (const PlainCase& c :
         {PlainCase{0.1L, true, "0.1"}, PlainCase{-0.0L, true, "0"},
          PlainCase{1.125L, false, "1.125"}, PlainCase{500.0L, false, "500"},
          PlainCase{-2.5e-6L, true, "-0.0000025"}, PlainCase{1.5e20L, false, "1.5e+20"},
          PlainCase{1e18L, false, "1e+18"},
          PlainCase{999999999999999999.0L, false, "999999999999999999"},
          PlainCase{3e-12L, false, "3e-12"}, PlainCase{1e-9L, false, "0.000000001"}}) {
        std::string out;
        appendPlainNumber(out, ext(c.value), c.percent);
        EXPECT_EQ(out, c.plain);
    }
}

}  // namespace
