// The first table line read ahead for the choice of columns: the line a run reads first, and how
// --columns names each of its fields.
#include "batch/first_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FirstLineCase {
    const char* name;
    std::string start;
    bool wholeFile;
    bool found;
    bool isHeader;
    std::vector<std::string> fields;
    std::vector<std::string> choices;
};

const FirstLineCase kCases[] = {
    {"HeaderAfterMarkCommentAndBlank",
     "\xEF\xBB\xBF# x\r\n\r\nIndexAan;IndexAf;RefAan;RefAf\r\n1;2;3;4\n",
     false,
     true,
     true,
     {"IndexAan", "IndexAf", "RefAan", "RefAf"},
     {"IndexAan", "IndexAf", "RefAan", "RefAf"}},
    {"CountsGiveNumbers",
     "10 90 20 80\n",
     false,
     true,
     false,
     {"10", "90", "20", "80"},
     {"1", "2", "3", "4"}},
    // Names --columns cannot take, or that would find another column, go by number.
    {"AwkwardNamesByNumber",
     "id,\"a, b\",x,\"x\",12x,\"\"\"q\"\"\"\n",
     false,
     true,
     true,
     {"id", "a, b", "x", "x", "12x", "\"q\""},
     {"id", "2", "x", "4", "12x", "6"}},
    {"LineNotEndedInThePart", "IndexAan;IndexAf;RefAan;RefAf", false, false, false, {}, {}},
    {"LineNotEndedInTheWholeFile",
     "1 2 3 4",
     true,
     true,
     false,
     {"1", "2", "3", "4"},
     {"1", "2", "3", "4"}},
    {"UnclosedQuote", "\"a;b;c;d\n", false, false, false, {}, {}},
    {"NothingButComments", "# a\n#b\n", true, false, false, {}, {}},
};

class FirstLineTest : public testing::TestWithParam<FirstLineCase> {};

TEST_P(FirstLineTest, ReadsTheLineARunReadsFirst) {
    const FirstLineCase& c = GetParam();
    const FirstLine first = readFirstLine(c.start, c.wholeFile);
    EXPECT_EQ(first.found, c.found);
    EXPECT_EQ(first.isHeader, c.isHeader);
    EXPECT_EQ(first.fields, c.fields);
    EXPECT_EQ(first.choices, c.choices);
}

INSTANTIATE_TEST_SUITE_P(FirstLine, FirstLineTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FirstLineCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
