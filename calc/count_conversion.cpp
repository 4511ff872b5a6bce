// Text to signed 32-bit integer, in decimal or "$" hexadecimal.
#include "calc/count_conversion.h"

#include <cstddef>

namespace {

// Leading spaces are skipped, then the first remaining character picks the reader: "$" hands the
// rest to the hexadecimal one, anything else goes to the decimal one. Both accumulate in 64 bits
// and test the bound after each digit, so the accumulator cannot wrap however long the text is. An
// unexpected character at any point, a trailing space included, gives an empty result.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> convertHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        if (value > 0xFFFFFFFFu) return std::nullopt;  // more than 32 bits
    }
    // The 32 bits are reinterpreted, not range-checked as signed: "$FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> convertDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Magnitude limit: 2147483647, or 2147483648 for a negative value.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    // Negating in unsigned arithmetic lets -2147483648 through without overflowing a signed type;
    // for "-5" the low 32 bits are 0xFFFFFFFB, which reads back as -5.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::optional<std::int32_t> convertCountText(std::string_view text) {
    std::size_t spaces = 0;
    while (spaces < text.size() && text[spaces] == ' ') ++spaces;
    text.remove_prefix(spaces);
    if (!text.empty() && text[0] == '$') return convertHex(text.substr(1));
    return convertDecimal(text);
}
