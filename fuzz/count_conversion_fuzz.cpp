// Fuzzes the count conversion against a second, plain reading of its rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "calc/count_conversion.h"
#include "fuzz_failure.h"

namespace {

bool onlyCharsOf(const std::string& text, const std::string& allowed) {
    return text.find_first_not_of(allowed) == std::string::npos;
}

// The rules read as directly as possible: drop leading spaces; then either
// "$" and hex digits forming at most 32 bits, taken as two's complement, or
// an optional sign and decimal digits within the int32 range. Nothing else,
// and nothing after the digits.
std::optional<std::int32_t> plainReading(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    if (text.empty()) return std::nullopt;

    if (text[0] == '$') {
        std::string digits = text.substr(1);
        if (digits.empty() || !onlyCharsOf(digits, "0123456789abcdefABCDEF")) return std::nullopt;
        digits.erase(0, digits.find_first_not_of('0'));
        if (digits.size() > 8) return std::nullopt;  // more than 32 bits
        const unsigned long long bits =
            digits.empty() ? 0 : std::strtoull(digits.c_str(), nullptr, 16);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }

    std::string sign;
    if (text[0] == '+' || text[0] == '-') {
        sign = text.substr(0, 1);
        text.erase(0, 1);
    }
    if (text.empty() || !onlyCharsOf(text, "0123456789")) return std::nullopt;
    text.erase(0, text.find_first_not_of('0'));
    if (text.size() > 10) return std::nullopt;  // beyond any int32 however it is signed
    const long long value = text.empty() ? 0 : std::strtoll((sign + text).c_str(), nullptr, 10);
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string shown(const std::optional<std::int32_t>& v) {
    return v ? std::to_string(*v) : std::string("conversion failure");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> core = convertCountText(text);
    const std::optional<std::int32_t> plain = plainReading(text);
    if (core != plain)
        fuzzFailure("convertCountText(" + escaped(text) + ") gives " + shown(core) +
                    ", the plain reading of the rules " + shown(plain));
    return 0;
}
