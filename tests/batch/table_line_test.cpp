// parseTableLine: which lines are tables, which are skipped, and the counts read.
#include "batch/table_line.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

// parseTableLine returns one of three alternatives, and each has its own parameterized test:
// counts, a skipped line or an error. Only the first looks inside the result and compares the four
// numbers; the other two check just which alternative is held.
struct CountsCase {
    std::string line;
    TableCounts counts;
};

class TableLineCountsTest : public testing::TestWithParam<CountsCase> {};

TEST_P(TableLineCountsTest, ReadsTheFourCounts) {
    const TableLine parsed = parseTableLine(GetParam().line);
    // Must stop the test here, as std::get on another alternative would throw.
    ASSERT_TRUE(std::holds_alternative<TableCounts>(parsed)) << GetParam().line;
    EXPECT_EQ(std::get<TableCounts>(parsed), GetParam().counts) << GetParam().line;
}

// Blanks around a mark and at either end are ignored, and so is one final "\r", so "\t 5 6 7 8
// \t\r" reads as 5, 6, 7, 8.
INSTANTIATE_TEST_SUITE_P(
    TableLine, TableLineCountsTest,
    testing::Values(CountsCase{"0 0 0 0", {0, 0, 0, 0}}, CountsCase{"1 2 3 4", {1, 2, 3, 4}},
                    CountsCase{"999999999 999999999 999999999 999999999",
                               {999999999, 999999999, 999999999, 999999999}},
                    // Leading zeros do not count towards the nine digits.
                    CountsCase{"000000000000999999999 +0 +000 00", {999999999, 0, 0, 0}},
                    CountsCase{"+1,+2;+3\t+4", {1, 2, 3, 4}},
                    CountsCase{"1 ,2, 3 ; 4", {1, 2, 3, 4}},
                    CountsCase{"\t 5 6 7 8 \t\r", {5, 6, 7, 8}},
                    CountsCase{"123456789 987654321 100000000 10",
                               {123456789, 987654321, 100000000, 10}}));

// Each list needs a fixture of its own, since GoogleTest ties an instantiation to the fixture and
// runs its values through that fixture's tests.
class SkippedLineTest : public testing::TestWithParam<std::string> {};

TEST_P(SkippedLineTest, IsSkipped) {
    EXPECT_TRUE(std::holds_alternative<SkippedLine>(parseTableLine(GetParam())));
}

// Three kinds are skipped: blank lines, lines whose first character after blanks is "#", and lines
// of nothing but separators.
INSTANTIATE_TEST_SUITE_P(TableLine, SkippedLineTest,
                         testing::Values("", "\r", " ", "\t \t", " \t\r", "#", "# 1 2 3 4",
                                         "#1 2 3 4", "   # 1 2 3 4", "\t#\r", ",", ";", " , ",
                                         ";;;", ",,,\r", " ;\t,; "));

// A line that only looks blank or commented is a table line, and wrong.
class NotSkippedLineTest : public testing::TestWithParam<std::string> {};

TEST_P(NotSkippedLineTest, IsAnError) {
    EXPECT_TRUE(std::holds_alternative<LineError>(parseTableLine(GetParam())));
}

// One final "\r" counts as a line end but two do not, and "#" starts a comment only at the front.
// The zero byte is built by length, because a literal would arrive as an empty text, which is
// skipped.
INSTANTIATE_TEST_SUITE_P(TableLine, NotSkippedLineTest,
                         testing::Values("\r\r", "\v", ";;;x", "\"\"", "1 2 3 4 #", "1 # 2 3 4",
                                         std::string(1, '\0')));

}  // namespace
