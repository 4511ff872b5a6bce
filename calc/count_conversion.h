// Conversion of a count field's text to a signed 32-bit integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Accepts exactly two forms, each after any number of leading spaces:
//   decimal:     optional "+" or "-", one or more digits, within int32 range;
//   hexadecimal: "$", one or more hex digits, at most 32 bits, read as a
//                two's-complement pattern.
// Anything else (empty text, trailing characters, a lone sign) is a
// conversion failure and gives no value.
std::optional<std::int32_t> convertCountText(std::string_view text);
