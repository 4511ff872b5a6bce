// The batch tool's system layer under node: the caller's environment reaches
// the program, and the decimal symbol follows the locale that it names, chosen
// as the C library chooses on Linux.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "batch/system.h"

namespace {

// ctest sets EFFECTMATEN_NODE_CHECK and unsets LANG for this program.
TEST(NodeEnvironment, IsTheCallers) {
    const char* check = std::getenv("EFFECTMATEN_NODE_CHECK");
    ASSERT_NE(check, nullptr);
    EXPECT_STREQ(check, "doorgegeven");
    // emscripten's stand-in environment would have LANG=C.UTF-8 and USER=web_user.
    EXPECT_EQ(std::getenv("LANG"), nullptr);
    const char* user = std::getenv("USER");
    EXPECT_TRUE(user == nullptr || std::string(user) != "web_user");
}

struct LocaleCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    std::string expected;  // UTF-8
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }
};

class DecimalSymbolTest : public testing::TestWithParam<LocaleCase> {
  protected:
    void SetUp() override {
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG"})
            ::unsetenv(variable);
        for (const auto& [variable, value] : GetParam().environment) ::setenv(variable, value, 1);
    }
};

TEST_P(DecimalSymbolTest, FollowsTheLocaleTheEnvironmentNames) {
    EXPECT_EQ(userDecimalSeparator().view(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Node, DecimalSymbolTest,
    testing::Values(
        LocaleCase{"LcAll", {{"LC_ALL", "nl_NL.UTF-8"}}, ","},
        LocaleCase{"Lang", {{"LANG", "nl_NL.UTF-8"}}, ","},
        LocaleCase{"LcNumericOverLang", {{"LANG", "C"}, {"LC_NUMERIC", "nl_NL.UTF-8"}}, ","},
        LocaleCase{"LcAllOverLcNumeric", {{"LC_ALL", "C"}, {"LC_NUMERIC", "nl_NL.UTF-8"}}, "."},
        LocaleCase{"EmptyLcAllCountsAsUnset", {{"LC_ALL", ""}, {"LANG", "nl_NL.UTF-8"}}, ","},
        LocaleCase{"OtherCategoryUnknown",
                   {{"LC_NUMERIC", "nl_NL.UTF-8"}, {"LC_MESSAGES", "xx_XX.UTF-8"}},
                   ","},
        LocaleCase{"LocaleUnknown", {{"LANG", "xx_XX.UTF-8"}}, "."},
        LocaleCase{"NotALocaleName", {{"LANG", "!!"}}, "."}, LocaleCase{"NoLocaleSet", {}, "."},
        LocaleCase{"CUtf8", {{"LC_ALL", "C.UTF-8"}}, "."},
        LocaleCase{"Posix", {{"LC_ALL", "POSIX"}}, "."},
        LocaleCase{"Modifier", {{"LC_ALL", "nl_NL@euro"}}, ","},
        LocaleCase{"LanguageOnly", {{"LC_ALL", "de"}}, ","},
        LocaleCase{"Point", {{"LC_ALL", "en_GB.UTF-8"}}, "."},
        // Not one byte: the Arabic decimal separator, U+066B.
        LocaleCase{"ArabicDecimalSeparator", {{"LC_ALL", "fa_IR.UTF-8"}}, "\xD9\xAB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
