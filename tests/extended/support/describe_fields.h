// Extended values in test messages.
#pragma once

#include <string>

#include "calc/extended_fields.h"

// The fields in hexadecimal, sign and exponent first: "bfff:8000000000000000".
std::string describe(ExtendedFields f);
