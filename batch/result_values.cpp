// Plain numbers from the same 18-digit rounding as the result texts.
#include "batch/result_values.h"

#include <cstdint>
#include <optional>

#include "calc/exact_decimal.h"

namespace {

// Writes results as plain decimal numbers, each preceded by the delimiter. appendValues() fixes
// the column order and says which values are percentages; the point and interval helpers leave
// missing results empty, and appendPlainNumber() lays out the rounded digits, with or without an
// exponent.
void appendExponent(std::string& out, int exponent) {
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    out += std::to_string(exponent < 0 ? -exponent : exponent);
}

void appendPoint(std::string& out, const std::optional<Extended>& value, bool percent,
                 char delimiter) {
    // Written even without a value, so that later columns keep their place.
    out += delimiter;
    if (value) appendPlainNumber(out, *value, percent);
}

void appendBounds(std::string& out, const std::optional<Interval>& interval, bool percent,
                  char delimiter) {
    out += delimiter;
    if (interval) appendPlainNumber(out, interval->onder, percent);
    out += delimiter;
    if (interval) appendPlainNumber(out, interval->boven, percent);
}

}  // namespace

void appendPlainNumber(std::string& out, Extended value, bool percent) {
    // Leaving before the sign is looked at gives a negative zero no minus.
    if (value == Extended(0) || !isfinite(value)) {
        out += '0';
        return;
    }
    // For a risk of 0.1 with `percent`, 10 is rounded: first digit 1, exponent 1. Taking off 2
    // gives exponent -1, written as "0.1".
    const Extended scaled = percent ? Extended(100) * value : value;
    const Decimal18 d = roundTo18Digits(fabs(scaled));
    // The significant digits without trailing zeros, and the power of ten
    // of the first of them.
    char digits[18];
    std::uint64_t rest = d.digits;
    for (int i = 17; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    // One digit is always kept.
    int count = 18;
    while (count > 1 && digits[count - 1] == '0') --count;
    const int exponent = d.exponent - (percent ? 2 : 0);

    if (signbit(value)) out += '-';
    if (exponent >= 18 || exponent < -9) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        appendExponent(out, exponent);
    } else if (exponent >= 0) {
        // Digits 125 with exponent 1 give whole = 2 and "12.5"; digits 12 with exponent 3 give
        // whole = 4, so two zeros are filled in: "1200".
        const int whole = exponent + 1;  // digits before the point
        for (int i = 0; i < whole; ++i) out += i < count ? digits[i] : '0';
        if (count > whole) {
            out += '.';
            out.append(digits + whole, static_cast<std::size_t>(count - whole));
        }
    } else {
        out += "0.";
        // Exponent -3 puts two zeros before the digits: 125 becomes "0.00125".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<std::size_t>(count));
    }
}

// The order must match kValueNames, which supplies the header; each interval fills two columns.
void appendValues(std::string& out, const EffectMeasures& shown, char delimiter) {
    appendPoint(out, shown.I_Risc, true, delimiter);
    appendPoint(out, shown.R_Risc, true, delimiter);
    appendPoint(out, shown.ARR, true, delimiter);
    appendPoint(out, shown.RR, true, delimiter);
    appendPoint(out, shown.RRR, true, delimiter);
    appendPoint(out, shown.NNT, false, delimiter);
    appendBounds(out, shown.ARRBI, true, delimiter);
    appendBounds(out, shown.RRBI, true, delimiter);
    appendBounds(out, shown.RRRBI, true, delimiter);
    appendBounds(out, shown.NNTBI, false, delimiter);
}
