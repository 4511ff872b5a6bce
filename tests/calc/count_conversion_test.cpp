// Conversion of a count field's text: the accepted forms and every failure.
#include "calc/count_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Two tables drive convertCountText: texts that must give a value, and texts that must give
// nullopt, the one sign of failure. A row's text is printed when it fails.
struct ConversionCase {
    std::string text;
    std::optional<std::int32_t> value;
};

TEST(CountConversion, AcceptedForms) {
    // After "$" the digits are a 32-bit pattern, so $FFFFFFFF is -1. The lowest value is written
    // as -2147483647 - 1 because 2147483648 does not fit in a 32-bit int.
    const ConversionCase cases[] = {
        {"0", 0},
        {"007", 7},
        {"999999", 999999},
        {"+5", 5},
        {"-5", -5},
        {"-0", 0},
        {"   7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"$1f", 31},
        {"  $FFFFF", 1048575},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$000000001", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertCountText(c.text), c.value) << '"' << c.text << '"';
}

TEST(CountConversion, Failures) {
    // Leading spaces are accepted elsewhere, but a tab or no-break space is not. The literal with
    // \xa0 is split since the escape would otherwise take in the 7.
    const char* const cases[] = {
        "",
        " ",
        "   ",
        "+",
        "-",
        "$",
        "7 ",
        "1.5",
        "1,5",
        "1e3",
        "abc",
        "12a",
        "1 000",
        "\t7",
        "+-5",
        "--5",
        "-$1F",
        "+$1F",
        "$ 1F",
        "$1G",
        "0x1F",
        "2147483648",
        "-2147483649",
        "$100000000",
        "99999999999999999999",
        ("\xc2\xa0"
         "7"),
        "7\n",
    };
    for (const char* text : cases)
        EXPECT_EQ(convertCountText(text), std::nullopt) << '"' << text << '"';
    // The length is given because a plain C string would end at the zero byte and read as a valid
    // "7".
    EXPECT_EQ(convertCountText(std::string("7\0", 2)), std::nullopt);
}

}  // namespace
