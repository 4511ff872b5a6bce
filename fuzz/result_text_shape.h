// What a well-formed result text looks like, checked without the code that
// writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A number as the result texts write it: "-"? then either the integer part
// without leading zeros, the separator and exactly two decimals, or the
// scientific form from 10^18 on: one digit 1-9, optionally the separator and
// at most 17 more digits without trailing zeros, "E" and an exponent of 18 or
// more without leading zeros. Gives the value when `text` is one, else
// nothing.
std::optional<long double> parseResultNumber(std::string_view text, std::string_view separator);

// A result text's two bounds, each as written.
struct BoundTexts {
    std::string_view lower;
    std::string_view upper;
};

// Checks one label's text: "?" or the label's format (a number, " - "
// between interval bounds, " %" after percentages), with lower bound not
// above upper bound. Returns an empty string when it is well formed, else
// what is wrong.
std::string checkResultText(std::string_view text, bool interval, bool percent,
                            std::string_view separator);

// The bounds of a well-formed interval text that is not "?".
BoundTexts splitInterval(std::string_view text, bool percent);
