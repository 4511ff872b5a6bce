// The link's fragment: which fragments open as four counts, and the fragment a table gets.
#include "web/fragment_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/web/printable.h"

namespace {

using fragment_link::CountTexts;
using fragment_link::countTextsOf;

struct FragmentCase {
    std::string fragment;
    std::optional<CountTexts> counts;  // nothing: the fragment opens no table
};

void PrintTo(const FragmentCase& c, std::ostream* os) { *os << printable(c.fragment); }

class FragmentLink : public testing::TestWithParam<FragmentCase> {};

TEST_P(FragmentLink, OpensAsTheCountsItHoldsOrNotAtAll) {
    EXPECT_EQ(countTextsOf(GetParam().fragment), GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(
    Good, FragmentLink,
    testing::Values(FragmentCase{"#10-90-20-80", CountTexts{"10", "90", "20", "80"}},
                    // As a browser's location.hash gives it, or without its "#".
                    FragmentCase{"10-90-20-80", CountTexts{"10", "90", "20", "80"}},
                    FragmentCase{"#0-0-0-0", CountTexts{"0", "0", "0", "0"}},
                    // Six digits, the fields' limit; leading zeros kept as typed.
                    FragmentCase{"#999999-1-000001-999999",
                                 CountTexts{"999999", "1", "000001", "999999"}},
                    FragmentCase{"#007-0-00-1", CountTexts{"007", "0", "00", "1"}}));

INSTANTIATE_TEST_SUITE_P(
    Bad, FragmentLink,
    testing::Values(
        FragmentCase{"", std::nullopt}, FragmentCase{"#", std::nullopt},
        // Too few parts, too many, an empty one.
        FragmentCase{"#10-90-20", std::nullopt}, FragmentCase{"#10-90-20-80-5", std::nullopt},
        FragmentCase{"#10-90-20-80-", std::nullopt}, FragmentCase{"#10--20-80", std::nullopt},
        FragmentCase{"#-90-20-80", std::nullopt}, FragmentCase{"#---", std::nullopt},
        // Seven digits: more than a field takes.
        FragmentCase{"#1000000-90-20-80", std::nullopt},
        FragmentCase{"#10-90-20-0000000", std::nullopt},
        // What the key rule would not let through: signs, spaces, hexadecimal,
        // letters, other separators, a second "#", non-ASCII digits.
        FragmentCase{"#+10-90-20-80", std::nullopt}, FragmentCase{"#10-90-20--80", std::nullopt},
        FragmentCase{"#10-90-20-8 0", std::nullopt}, FragmentCase{"#10-90-20-$1F", std::nullopt},
        FragmentCase{"#10-9a-20-80", std::nullopt}, FragmentCase{"#10,90,20,80", std::nullopt},
        FragmentCase{"##10-90-20-80", std::nullopt},
        FragmentCase{"#10-90-20-\xd9\xa1", std::nullopt},  // ARABIC-INDIC DIGIT ONE
        // Backspace passes the key rule but is no digit.
        FragmentCase{"#10-90-2\b-80", std::nullopt},
        // Not percent-decoded: an encoded digit is not a digit.
        FragmentCase{"#10-90-20-%38%30", std::nullopt},
        // A NUL inside the text does not end it early.
        FragmentCase{std::string("#10-90-20-8\0"
                                 "0",
                                 13),
                     std::nullopt}));

// The fragment written for a table opens as that table again.
TEST(FragmentLink, ATablesFragmentOpensAsItsCounts) {
    struct Case {
        KruisTabel tabel;
        const char* fragment;
    };
    for (const Case& c :
         {Case{{10, 90, 20, 80, 100, 100}, "#10-90-20-80"}, Case{{0, 0, 0, 0, 0, 0}, "#0-0-0-0"},
          Case{{999999, 1, 0, 999999, 1000000, 999999}, "#999999-1-0-999999"}}) {
        SCOPED_TRACE(c.fragment);
        const std::string fragment = fragment_link::fragmentOf(c.tabel);
        EXPECT_EQ(fragment, c.fragment);
        const CountTexts expected = {std::to_string(c.tabel.IndexAan),
                                     std::to_string(c.tabel.IndexAf),
                                     std::to_string(c.tabel.RefAan), std::to_string(c.tabel.RefAf)};
        EXPECT_EQ(countTextsOf(fragment), expected);
    }
}

}  // namespace
