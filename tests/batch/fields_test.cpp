// FieldList: the fields of a line in each separator mode.
#include "batch/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case holds a line, a delimiter and what the split must give: the field values or an error
// text. The one parameterized test splits the line into a FieldList and compares the returned
// error first. It goes on to the fields only when no error is expected, copying their values into
// a vector. The case name labels the test and its failure output.
struct SplitCase {
    const char* name;
    std::string line;
    Delimiter delimiter;
    std::vector<std::string> values;  // or, when empty, the error
    // The test branches on this text and not on `values`: a case with an error here never has its
    // fields compared.
    std::string error = {};
    // GoogleTest finds this overload by argument lookup; without it a failing case would be shown
    // as a dump of the struct's bytes.
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class FieldsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(FieldsTest, SplitsIntoTheValues) {
    FieldList fields;
    const std::string error = fields.split(GetParam().line, GetParam().delimiter);
    // Compared in both kinds of case: a split that succeeds must return an empty text.
    EXPECT_EQ(error, GetParam().error);
    if (!GetParam().error.empty()) return;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < fields.size(); ++i) values.emplace_back(fields[i].value);
    EXPECT_EQ(values, GetParam().values);
}

// The delimiter decides what blanks mean. In Words mode " 1 ;;2 , " gives "1", "", "2", "": blanks
// around a mark belong to it, two marks enclose an empty field and a final mark opens one more. In
// Comma mode "Noord oost" stays one field. Field numbers in errors count from 1, so the open quote
// in 1,"2,3,4 is reported for field 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldsTest,
    testing::Values(
        SplitCase{"WordsMixSeparators",
                  "+1,+2;+3\t+4  5",
                  Delimiter::Words,
                  {"+1", "+2", "+3", "+4", "5"}},
        SplitCase{"WordsEmptyBetweenMarks", " 1 ;;2 , ", Delimiter::Words, {"1", "", "2", ""}},
        SplitCase{"WordsQuoted",
                  "\"a b\" \"\"  \"c,\"\"d\"\"\";x",
                  Delimiter::Words,
                  {"a b", "", "c,\"d\"", "x"}},
        SplitCase{"CommaKeepsInnerBlanks",
                  " Noord oost , 1,2 ,3",
                  Delimiter::Comma,
                  {"Noord oost", "1", "2", "3"}},
        SplitCase{"CommaQuotedSeparators",
                  "\"a;b,c\",\"\",\" x \" ,4",
                  Delimiter::Comma,
                  {"a;b,c", "", " x ", "4"}},
        SplitCase{
            "SemicolonKeepsCommas", "1,5;2;3;4", Delimiter::Semicolon, {"1,5", "2", "3", "4"}},
        SplitCase{"SemicolonEmptyEnds", ";1;2;", Delimiter::Semicolon, {"", "1", "2", ""}},
        SplitCase{
            "QuoteInsideUnquotedIsText", "ab\"c,1,2,3", Delimiter::Comma, {"ab\"c", "1", "2", "3"}},
        // Fewer than four fields at the file's mark: the words of the line.
        SplitCase{
            "TooFewAtTheMarkGivesWords", "1 2;3 4", Delimiter::Semicolon, {"1", "2", "3", "4"}},
        SplitCase{"UnclosedQuote",
                  "1,\"2,3,4",
                  Delimiter::Comma,
                  {},
                  "veld 2 heeft geen sluitend aanhalingsteken"},
        SplitCase{"TextAfterQuote",
                  "1,2,\"3\"x,4",
                  Delimiter::Comma,
                  {},
                  "veld 3 gaat door na het sluitende aanhalingsteken"},
        SplitCase{"WordsTextAfterQuote",
                  "1 \"2\"3 4 5",
                  Delimiter::Words,
                  {},
                  "veld 2 gaat door na het sluitende aanhalingsteken"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
