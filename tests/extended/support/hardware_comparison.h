// The software type against the x87, bit for bit, on one pair of operands.
#pragma once

#include <optional>
#include <string>

#include "calc/extended_fields.h"
#include "tests/extended/support/describe_fields.h"

// Every operation on (a, b): the four basic operations both ways round, the
// square roots, negation, the absolute value and every comparison. Empty when
// all agree; otherwise what differed, with the operands and both results.
std::optional<std::string> compareWithHardware(ExtendedFields a, ExtendedFields b);

// Conversion of an integer, exact in both.
std::optional<std::string> compareConversionWithHardware(std::int64_t n);
