// Numbers with two decimals: the rounding and sign rules of the result texts.
#include "calc/number_text.h"

#include <cstdint>

#include "calc/exact_decimal.h"
#include "calc/extended_bits.h"
#include "calc/uint128.h"

namespace {

constexpr std::uint64_t kPowersOf10[] = {1ull,
                                         10ull,
                                         100ull,
                                         1000ull,
                                         10000ull,
                                         100000ull,
                                         1000000ull,
                                         10000000ull,
                                         100000000ull,
                                         1000000000ull,
                                         10000000000ull,
                                         100000000000ull,
                                         1000000000000ull,
                                         10000000000000ull,
                                         100000000000000ull,
                                         1000000000000000ull,
                                         10000000000000000ull,
                                         100000000000000000ull,
                                         1000000000000000000ull};

// Digits of n without leading zeros ("0" for zero).
template <typename Unsigned>
void appendUnsigned(std::string& out, Unsigned n) {
    char buffer[40];
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    out.append(p, end);
}

void appendZero(std::string& out, DecimalSeparator separator) {
    out += '0';
    out += separator.view();
    out += "00";
}

// From 10^18 on: first digit, the remaining significant digits, "E", exponent.
void appendScientific(std::string& out, const Decimal18& d, DecimalSeparator separator) {
    std::uint64_t digits = d.digits;
    int count = 18;
    while (digits % 10 == 0) {
        digits /= 10;
        --count;
    }
    char text[18];
    for (int i = count - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    out += text[0];
    if (count > 1) {
        out += separator.view();
        out.append(text + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'E';
    appendUnsigned(out, static_cast<unsigned>(d.exponent));
}

// The rounded value in hundredths: the 18-digit decimal rounded to two
// decimals, a third decimal of 5 or more rounding away from zero.
uint128 hundredths(const Decimal18& d) {
    const int decimals = 17 - d.exponent;  // decimals held by the 18 digits
    if (decimals <= 2) return static_cast<uint128>(d.digits) * kPowersOf10[2 - decimals];
    const int dropped = decimals - 2;
    if (dropped > 18) return 0;  // below 0.001: nothing reaches the second decimal
    const std::uint64_t unit = kPowersOf10[dropped];
    const std::uint64_t kept = d.digits / unit;
    const std::uint64_t rest = d.digits % unit;
    return kept + (rest >= unit - rest ? 1 : 0);
}

}  // namespace

void appendNumber(std::string& out, Extended value, DecimalSeparator separator) {
    const ExtendedBits bits = ExtendedBits::of(value);
    if (bits.isZero()) return appendZero(out, separator);
    // Below 2^-14 (under 10^-4) the 18-digit form stays below 0.001, so the
    // text is 0.00 without a sign whatever the digits.
    if (bits.exponent < -14) return appendZero(out, separator);

    const Decimal18 d = roundTo18Digits(fabs(value));
    if (d.exponent >= 18) {
        if (bits.negative) out += '-';
        return appendScientific(out, d, separator);
    }
    const uint128 q = hundredths(d);
    // A value that rounds to 0.00 keeps its minus sign from 0.001 on.
    if (bits.negative && (q != 0 || d.exponent >= -3)) out += '-';
    // Below 10^18 the hundredths fit 64 bits, whose division is much cheaper.
    int cents;
    if (q >> 64 == 0) {
        const auto q64 = static_cast<std::uint64_t>(q);
        appendUnsigned(out, q64 / 100);
        cents = static_cast<int>(q64 % 100);
    } else {
        appendUnsigned(out, q / 100);
        cents = static_cast<int>(q % 100);
    }
    out += separator.view();
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
}

std::string formatNumber(Extended value, DecimalSeparator separator) {
    std::string out;
    appendNumber(out, value, separator);
    return out;
}
