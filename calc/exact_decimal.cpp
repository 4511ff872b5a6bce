// 18-significant-digit rounding: a 128-bit fast path for the common range and
// a big-number method that is exact everywhere.
#include "calc/exact_decimal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/extended_bits.h"
#include "calc/uint128.h"

namespace {

// Turns a positive binary value into 18 decimal digits and a power of ten, rounding half to even
// on exact integers. The fast path scales the significand by one power of five in 128 bits,
// correcting its guess of the decimal exponent as it goes. When the value or the scale falls
// outside its limits, it hands over to the slow path, which writes the whole value out as a
// decimal string and rounds that. Both turn a carry to 10^18 into 10^17 with the exponent raised
// by one, so the digits keep their range.
constexpr std::uint64_t kTen17 = 100000000000000000ull;
constexpr std::uint64_t kTen18 = 1000000000000000000ull;

// The magnitude as significand × 2^exponent, the significand a 64-bit integer.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary decompose(Extended magnitude) {
    const ExtendedBits bits = ExtendedBits::of(magnitude);
    // A subnormal's significand counts units of the smallest normal exponent.
    const int exponent = bits.isNormal() ? bits.exponent : 1 - ExtendedFields::kBias;
    return {bits.significand, exponent - 63};
}

// Little-endian base-2^32 unsigned big number, just enough for the slow path.
using BigNum = std::vector<std::uint32_t>;

void multiplySmall(BigNum& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : n) {
        // The largest product plus the largest carry is (2^32 - 1) × 2^32, so this cannot overflow
        // 64 bits.
        const std::uint64_t p = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    if (carry) n.push_back(static_cast<std::uint32_t>(carry));
}

void shiftLeft(BigNum& n, int bits) {
    const int limbs = bits / 32;
    const int rest = bits % 32;
    // A shift of 32 - rest would be undefined for rest 0, so whole-limb shifts skip this loop. A
    // shift by 40 is 8 bits here and one zero limb inserted at the low end below.
    if (rest) {
        std::uint32_t carry = 0;
        for (auto& limb : n) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry) n.push_back(carry);
    }
    n.insert(n.begin(), static_cast<std::size_t>(limbs), 0u);
}

// Decimal digits of n, most significant first, without leading zeros.
std::string toDecimal(BigNum n) {
    std::string reversed;
    // Each pass divides the number by 10^9 and yields its nine lowest digits. The remainder stays
    // below 10^9, so every quotient limb fits in 32 bits.
    while (!n.empty()) {
        std::uint64_t remainder = 0;
        for (auto it = n.rbegin(); it != n.rend(); ++it) {
            const std::uint64_t cur = (remainder << 32) | *it;
            *it = static_cast<std::uint32_t>(cur / 1000000000u);
            remainder = cur % 1000000000u;
        }
        while (!n.empty() && n.back() == 0) n.pop_back();
        // All nine digits are written even when the remainder is small, since zeros inside the
        // number count: 5000000007 gives 7 and then 5, and only the padding above the final 5 is
        // stripped.
        for (int i = 0; i < 9; ++i) {
            reversed.push_back(static_cast<char>('0' + remainder % 10));
            remainder /= 10;
        }
    }
    while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
    return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

Decimal18 roundTo18DigitsExact(Extended magnitude) {
    const Binary b = decompose(magnitude);
    BigNum n{static_cast<std::uint32_t>(b.significand),
             static_cast<std::uint32_t>(b.significand >> 32)};
    // magnitude = n × 2^e = n × 5^-e / 10^-e for negative e.
    int fractionDigits = 0;
    if (b.exponent >= 0) {
        shiftLeft(n, b.exponent);
    } else {
        fractionDigits = -b.exponent;
        // 5^13 = 1220703125 is the largest power of five that fits in a 32-bit factor, hence steps
        // of 13; the last step takes what is left.
        for (int left = fractionDigits; left > 0; left -= 13) {
            std::uint32_t power = 1;
            for (int i = 0; i < std::min(left, 13); ++i) power *= 5;
            multiplySmall(n, power);
        }
    }
    while (!n.empty() && n.back() == 0) n.pop_back();
    const std::string digits = toDecimal(n);

    // For 0.5 the integer is 2^63 × 5^64 = 5 × 10^63, which has 64 digits with 64 fraction digits,
    // so the exponent is -1.
    int exponent = static_cast<int>(digits.size()) - fractionDigits - 1;
    std::uint64_t kept = 0;
    // Short digit strings are padded with zeros on the right, so that kept has 18 digits whatever
    // the length.
    for (std::size_t i = 0; i < 18; ++i)
        kept = kept * 10 + (i < digits.size() ? static_cast<std::uint64_t>(digits[i] - '0') : 0);

    bool roundUp = false;
    if (digits.size() > 18) {
        const char first = digits[18];
        // An exact tie needs a 5 followed by nothing but zeros; one later nonzero digit puts the
        // value above the half.
        const bool restNonZero = digits.find_first_not_of('0', 19) != std::string::npos;
        roundUp = first > '5' || (first == '5' && (restNonZero || kept % 2 == 1));
    }
    if (roundUp && ++kept == kTen18) {
        kept = kTen17;
        ++exponent;
    }
    return {kept, exponent};
}

Decimal18 roundTo18Digits(Extended magnitude) {
    static constexpr std::uint64_t kPowersOf5[] = {1ull,
                                                   5ull,
                                                   25ull,
                                                   125ull,
                                                   625ull,
                                                   3125ull,
                                                   15625ull,
                                                   78125ull,
                                                   390625ull,
                                                   1953125ull,
                                                   9765625ull,
                                                   48828125ull,
                                                   244140625ull,
                                                   1220703125ull,
                                                   6103515625ull,
                                                   30517578125ull,
                                                   152587890625ull,
                                                   762939453125ull,
                                                   3814697265625ull,
                                                   19073486328125ull,
                                                   95367431640625ull,
                                                   476837158203125ull,
                                                   2384185791015625ull,
                                                   11920928955078125ull,
                                                   59604644775390625ull,
                                                   298023223876953125ull,
                                                   1490116119384765625ull,
                                                   7450580596923828125ull};
    // 5^27 is the largest power of five below 2^64, which keeps the product with a 64-bit
    // significand within 128 bits.
    constexpr int kMaxScale = 27;

    // The fast path covers 2^-33 (above 10^-10) up to 2^60 (above 10^18).
    const ExtendedBits bits = ExtendedBits::of(magnitude);
    if (!bits.isNormal() || bits.exponent < -33 || bits.exponent >= 60)
        return roundTo18DigitsExact(magnitude);
    const Binary b{bits.significand, bits.exponent - 63};
    // First guess of the decimal exponent, floor(exponent × log10 2), one too
    // low at worst; corrected below.
    int exponent = (bits.exponent * 78913) >> 18;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int scale = 17 - exponent;  // magnitude × 10^scale lies in [10^17, 10^18)
        // A value from 10^18 up to 2^60 ends here: its guess of 17 is raised to 18, the scale
        // becomes -1, and the exact method takes over.
        if (scale < 0 || scale > kMaxScale) break;
        // magnitude × 10^scale = (m × 5^scale) × 2^(e + scale), and the shift
        // is to the right for every magnitude in range.
        const uint128 product = static_cast<uint128>(b.significand) * kPowersOf5[scale];
        const int shift = -(b.exponent + scale);
        if (shift <= 0 || shift >= 128) break;
        const uint128 shifted = product >> shift;
        // The guess was too low. For 10 the binary exponent is 3 and the guess 0, so scale 17
        // gives 10^18; the retry with exponent 1 gives 10^17, which is in range.
        if (shifted >= kTen18) {
            ++exponent;
            continue;
        }
        const auto whole = static_cast<std::uint64_t>(shifted);
        if (whole < kTen17) {
            --exponent;
            continue;
        }
        // The product is exact, so this remainder is precisely what the shift dropped, and
        // comparing it with half detects ties without error.
        const uint128 remainder = product - (static_cast<uint128>(whole) << shift);
        const uint128 half = static_cast<uint128>(1) << (shift - 1);
        std::uint64_t digits = whole;
        // On a tie only an odd last digit moves up, matching the slow path's test of kept % 2.
        if (remainder > half || (remainder == half && (digits & 1u))) ++digits;
        if (digits == kTen18) return {kTen17, exponent + 1};
        return {digits, exponent};
    }
    return roundTo18DigitsExact(magnitude);
}
