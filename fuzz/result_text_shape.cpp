// Hand-written matcher of the number and label formats of the result texts.
#include "result_text_shape.h"

#include <cstdlib>

namespace {

constexpr std::string_view kPercentSuffix = " %";
constexpr std::string_view kBetweenBounds = " - ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the run of digits at the front of `rest`.
std::string_view takeDigits(std::string_view& rest) {
    // The run may be empty, and `rest` then stays as it was; callers judge the length themselves.
    std::size_t n = 0;
    while (n < rest.size() && isDigit(rest[n])) ++n;
    const std::string_view digits = rest.substr(0, n);
    rest.remove_prefix(n);
    return digits;
}

// On a mismatch `rest` is left untouched, so an optional part can be tried and ignored. A `rest`
// shorter than the prefix simply compares unequal.
bool takePrefix(std::string_view& rest, std::string_view prefix) {
    if (rest.substr(0, prefix.size()) != prefix) return false;
    rest.remove_prefix(prefix.size());
    return true;
}

bool wellFormedNumber(std::string_view rest, std::string_view separator) {
    takePrefix(rest, "-");
    const std::string_view first = takeDigits(rest);
    if (first.empty()) return false;
    // An "E" anywhere after the first digits commits the text to the scientific form; it is not
    // tried as fixed afterwards.
    if (rest.find('E') != std::string_view::npos) {
        // Scientific: one leading digit, optional fraction, exponent >= 18.
        if (first.size() != 1 || first[0] == '0') return false;
        if (takePrefix(rest, separator)) {
            const std::string_view fraction = takeDigits(rest);
            // A last fraction digit of 0 is refused, so "1.5E20" passes and "1.50E20" does not.
            if (fraction.empty() || fraction.size() > 17 || fraction.back() == '0') return false;
        }
        if (!takePrefix(rest, "E")) return false;
        const std::string_view exponent = takeDigits(rest);
        if (!rest.empty() || exponent.empty() || exponent[0] == '0') return false;
        // With a leading zero already refused, three or more digits mean at least 100, so atoi
        // sees only one or two digits and cannot overflow.
        return exponent.size() > 2 || std::atoi(std::string(exponent).c_str()) >= 18;
    }
    // Fixed: no leading zeros, below 10^18, exactly two decimals.
    if ((first.size() > 1 && first[0] == '0') || first.size() > 18) return false;
    if (!takePrefix(rest, separator)) return false;
    // The whole digit run is taken before counting, so "12.345" fails with three decimals; the
    // second test refuses anything after them.
    return takeDigits(rest).size() == 2 && rest.empty();
}

}  // namespace

std::optional<long double> parseResultNumber(std::string_view text, std::string_view separator) {
    if (!wellFormedNumber(text, separator)) return std::nullopt;
    std::string plain(text);
    // The separator can be several bytes long, so its full size is replaced by the one "." that
    // strtold is to read.
    if (const std::size_t at = plain.find(separator); at != std::string::npos)
        plain.replace(at, separator.size(), ".");
    return std::strtold(plain.c_str(), nullptr);
}

// The text must already have the interval shape, suffix included when `percent` is set: nothing is
// checked here, so "?" must be kept out. "-5.00 - -1.00 %" gives "-5.00" and "-1.00".
BoundTexts splitInterval(std::string_view text, bool percent) {
    if (percent) text.remove_suffix(kPercentSuffix.size());
    // A number holds no space, so the first " - " is the one between bounds.
    const std::size_t between = text.find(kBetweenBounds);
    return {text.substr(0, between), text.substr(between + kBetweenBounds.size())};
}

// Returns an empty string for an accepted text, otherwise the first fault found. "?" passes for
// every label.
std::string checkResultText(std::string_view text, bool interval, bool percent,
                            std::string_view separator) {
    if (text == "?") return {};
    std::string_view body = text;
    if (percent) {
        // The size test comes first because the subtraction would wrap on a shorter text.
        if (body.size() < kPercentSuffix.size() ||
            body.substr(body.size() - kPercentSuffix.size()) != kPercentSuffix)
            return "no \" %\" at the end";
        body.remove_suffix(kPercentSuffix.size());
    }
    if (!interval) {
        return parseResultNumber(body, separator) ? "" : "not a number in the result format";
    }
    const std::size_t between = body.find(kBetweenBounds);
    if (between == std::string_view::npos) return "no \" - \" between the bounds";
    const auto lower = parseResultNumber(body.substr(0, between), separator);
    const auto upper = parseResultNumber(body.substr(between + kBetweenBounds.size()), separator);
    if (!lower) return "lower bound not a number in the result format";
    if (!upper) return "upper bound not a number in the result format";
    // Compares the bounds as printed, so equal ones such as "2.00 - 2.00" pass.
    if (*lower > *upper) return "lower bound above upper bound";
    return {};
}
