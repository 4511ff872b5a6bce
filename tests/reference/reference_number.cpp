// Number texts from the exact decimal expansion of a binary value, by digit
// string arithmetic only.
#include "reference_number.h"

#include <cstdlib>
#include <memory>

namespace reference {
namespace {

constexpr int kSignificantDigits = 18;

// A positive value as 0.<digits> × 10^exponent, digits without trailing zeros.
struct DecimalDigits {
    std::string digits;
    long exponent;
};

// Every digit of a positive value. A 64-bit significand times 2^e has at
// most about 20 + 0.7|e| decimal digits, so asking for that many makes
// MPFR's conversion exact.
DecimalDigits exactDigits(const Ext& magnitude) {
    const long binaryExponent = static_cast<long>(mpfr_get_exp(magnitude.get())) - 64;
    const std::size_t needed = 24 + static_cast<std::size_t>(std::labs(binaryExponent)) * 7 / 10;
    mpfr_exp_t exponent = 0;
    std::unique_ptr<char, void (*)(char*)> text(
        mpfr_get_str(nullptr, &exponent, 10, needed, magnitude.get(), MPFR_RNDN), mpfr_free_str);
    std::string digits(text.get());
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, static_cast<long>(exponent)};
}

// Adds one to a string of decimal digits; true when it carried out of the
// first digit (all nines became zeros).
bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Exactly 18 digits and the power of ten of the first one.
struct Rounded18 {
    std::string digits;
    long firstPower;
};

Rounded18 roundToSignificant(const DecimalDigits& exact) {
    std::string kept = exact.digits.substr(0, kSignificantDigits);
    long exponent = exact.exponent;
    if (exact.digits.size() > kSignificantDigits) {
        const char next = exact.digits[kSignificantDigits];
        const bool beyondHalf =
            exact.digits.find_first_not_of('0', kSignificantDigits + 1) != std::string::npos;
        const bool lastOdd = (kept.back() - '0') % 2 == 1;
        if (next > '5' || (next == '5' && (beyondHalf || lastOdd))) {
            if (incrementDigits(kept)) {
                kept = "1" + kept.substr(1);
                ++exponent;
            }
        }
    }
    kept.resize(kSignificantDigits, '0');
    return {kept, exponent - 1};
}

std::string scientific(const Rounded18& r, std::string_view separator) {
    const std::string significant = r.digits.substr(0, r.digits.find_last_not_of('0') + 1);
    std::string out(1, significant[0]);
    if (significant.size() > 1) {
        out += separator;
        out += significant.substr(1);
    }
    return out + "E" + std::to_string(r.firstPower);
}

// The 18-digit value in hundredths, its third decimal rounding half up, as a
// digit string that may carry leading zeros.
std::string hundredths(const Rounded18& r) {
    // Digits of r.digits that lie at or above the hundredths place.
    const long whole = r.firstPower + 3;
    if (whole >= kSignificantDigits)
        return r.digits + std::string(static_cast<std::size_t>(whole - kSignificantDigits), '0');
    if (whole < 0) return "0";
    std::string kept = "0" + r.digits.substr(0, static_cast<std::size_t>(whole));
    if (r.digits[static_cast<std::size_t>(whole)] >= '5') incrementDigits(kept);
    return kept;
}

}  // namespace

std::string writeNumber(const Ext& value, std::string_view separator) {
    const std::string zero = "0" + std::string(separator) + "00";
    if (value.isZero()) return zero;
    const Rounded18 r = roundToSignificant(exactDigits(absolute(value)));
    const std::string sign = value.signBit() ? "-" : "";
    if (r.firstPower >= kSignificantDigits) return sign + scientific(r, separator);

    std::string cents = hundredths(r);
    cents.erase(0, cents.find_first_not_of('0'));
    if (cents.empty()) {
        // Zero at two decimals: the sign stays from 0.001 on.
        return (value.signBit() && r.firstPower >= -3 ? "-" : "") + zero;
    }
    cents.insert(0, std::string(cents.size() < 3 ? 3 - cents.size() : 0, '0'));
    return sign + cents.substr(0, cents.size() - 2) + std::string(separator) +
           cents.substr(cents.size() - 2);
}

}  // namespace reference
